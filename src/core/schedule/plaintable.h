#pragma once
// A table of figures as plain numbers: no grouping, and a decimal separator of the caller's
// choice. CSV files take "." as the decimal point, the form that any spreadsheet reads in any
// locale; the clipboard takes the locale's separator, as a spreadsheet of the user's language
// reads a paste. Both are written from the same table, so that they show the same fields.

#include "core/format/formats.h"
#include "core/schedule/schedule.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace calverdon {

class PlainTable {
public:
    virtual ~PlainTable() = default;

    // The names of the columns, for the header line; none holds a tab or a line break.
    virtual std::span<const std::string_view> Headings() const = 0;
    virtual std::size_t RowCount() const = 0;
    // The bytes PutRow may write.
    virtual std::size_t RowRoom() const = 0;
    // Writes the fields of row `index` at `out`, `separator` between them and no line end;
    // returns the end of them.
    virtual char* PutRow(char* out, std::size_t index, char separator) const = 0;
};

// The column names of the schedule in plain text.
inline constexpr std::array<std::string_view, kScheduleColumns> kPlainScheduleHeadings = {
    "Period", "Present Value", "Payment/Deposit", "Interest This Period", "Future Value", "Total Interest"};

// The schedule's rows as the grid shows them, in plain numbers: the period as an integer,
// each amount rounded to the two decimals the grid shows with `decimal` as its decimal
// separator (1,234.50 in the grid is 1234.50 here, or 1234,50 with ",").
class ScheduleTable final : public PlainTable {
public:
    explicit ScheduleTable(const ScheduleRows& rows, std::string_view decimal = ".");

    std::span<const std::string_view> Headings() const override { return kPlainScheduleHeadings; }
    std::size_t RowCount() const override { return rows_.size(); }
    std::size_t RowRoom() const override { return kScheduleColumns * (plain_.Room() + 1); }
    char* PutRow(char* out, std::size_t index, char separator) const override;

private:
    const ScheduleRows& rows_;
    NumberWriter plain_;
};

} // namespace calverdon
