#pragma once
// The yearly totals as the Detail window gives them out: the fixed-width report, the printed
// pages in landscape, and the plain numbers of the CSV file and the clipboard.

#include "core/detail/detailview.h"
#include "core/schedule/plaintable.h"
#include "core/schedule/yearlytotals.h"

#include <array>
#include <span>
#include <string_view>

namespace calverdon {

// The column names of the yearly totals in plain text: the year's periods in two columns, so
// that a spreadsheet reads them as numbers.
inline constexpr std::array<std::string_view, 7> kPlainYearlyHeadings = {
    "Year", "First Period", "Last Period", "Payments/Deposits", "Interest", "Future Value", "Total Interest"};

// The years in plain numbers: the year and its periods as integers, the amounts rounded to
// the two decimals the grid shows, `decimal` as the decimal separator and no grouping.
class YearlyTable final : public PlainTable {
public:
    explicit YearlyTable(const ScheduleYears& years, std::string_view decimal = ".");

    std::span<const std::string_view> Headings() const override { return kPlainYearlyHeadings; }
    std::size_t RowCount() const override { return years_.size(); }
    std::size_t RowRoom() const override { return kPlainYearlyHeadings.size() * (plain_.Room() + 1); }
    char* PutRow(char* out, std::size_t index, char separator) const override;

private:
    const ScheduleYears& years_;
    NumberWriter plain_;
};

// The years of the window's schedule. They are read when a command runs, so they may be
// counted later.
class YearlyView final : public DetailView {
public:
    YearlyView(const ScheduleYears& years, const ScheduleTerms& terms, const NumberLocale& locale);

    void WriteReport(SaveBuffer& out, const SaveSteps& steps) const override;
    void PrintPages(Printer& printer, JobWait& wait) const override;
    const PlainTable& Table() const override { return table_; }
    const PlainTable& ClipboardTable() const override { return clipboardTable_; }
    std::string_view Title() const override { return "Yearly Totals"; }

private:
    const ScheduleYears& years_;
    const ScheduleTerms& terms_;
    const NumberLocale& locale_;
    YearlyTable table_;
    YearlyTable clipboardTable_;
};

} // namespace calverdon
