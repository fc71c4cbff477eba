#pragma once
// The schedule as a fixed-width text report: the line layout shared by the report file
// and the printed schedule, the closing lines, and the writing of the report file's bytes.

#include "core/files/savebuffer.h"
#include "core/files/saveprogress.h"
#include "core/format/formats.h"
#include "core/schedule/schedule.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calverdon {

using ReportWidths = std::array<std::size_t, kScheduleColumns>;
using ReportCells = std::array<std::string_view, kScheduleColumns>;

// Field widths of the six columns in the report file and on paper.
inline constexpr ReportWidths kFileWidths = {7, 17, 14, 17, 17, 17};
inline constexpr ReportWidths kPaperWidths = {7, 18, 16, 18, 18, 18};

// The two heading lines' texts; their trailing blanks shift the headings left of the
// right-aligned numbers below them.
inline constexpr ReportCells kHeadingLine1 = {" ", "Present  ", "Payment/  ", "Interest    ", "Future  ", "Total    "};
inline constexpr ReportCells kHeadingLine2 = {"Period",        "Value   ", "Deposit   ",
                                              "This Period  ", "Value   ", "Interest  "};

// One line of the report: each cell right-aligned in its field (never cut; a longer text
// pushes the rest of the line to the right), the fields joined with nothing between them.
// No line end is added.
void AppendReportLine(std::string& out, const ReportCells& cells, const ReportWidths& widths);
std::string ReportLine(const ReportCells& cells, const ReportWidths& widths);

// The line of row `index` of `rows`, its texts written as the line is made.
void AppendRowLine(std::string& out, const ScheduleRows& rows, std::size_t index, const ReportWidths& widths);

// The four lines after the rows: " ", the periods per year, the rate and the timing.
std::array<std::string, 4> ReportClosingLines(double peryr, double interestRate, bool beginMode,
                                              const NumberLocale& locale);

// The rows of a fixed-width report, one line each, under two heading lines: the schedule's
// periods, or its years. The report file and the printed pages are made from it.
class ReportTable {
public:
    virtual ~ReportTable() = default;

    virtual const ReportCells& HeadingLine1() const = 0;
    virtual const ReportCells& HeadingLine2() const = 0;
    virtual const ReportWidths& FileWidths() const = 0;
    virtual const ReportWidths& PaperWidths() const = 0;
    virtual std::size_t RowCount() const = 0;
    // Bytes the line of a row takes at most with `widths`.
    virtual std::size_t LineRoom(const ReportWidths& widths) const = 0;
    // Writes the line of row `index` at `out`, which has LineRoom bytes, without a line end;
    // returns its end.
    virtual char* PutLine(char* out, std::size_t index, const ReportWidths& widths) const = 0;
};

// The schedule's periods, with the headings and widths above.
class ScheduleReportTable final : public ReportTable {
public:
    explicit ScheduleReportTable(const ScheduleRows& rows)
        : rows_(rows)
    {
    }
    const ReportCells& HeadingLine1() const override { return kHeadingLine1; }
    const ReportCells& HeadingLine2() const override { return kHeadingLine2; }
    const ReportWidths& FileWidths() const override { return kFileWidths; }
    const ReportWidths& PaperWidths() const override { return kPaperWidths; }
    std::size_t RowCount() const override { return rows_.size(); }
    std::size_t LineRoom(const ReportWidths& widths) const override;
    char* PutLine(char* out, std::size_t index, const ReportWidths& widths) const override;

private:
    const ScheduleRows& rows_;
};

// The line of row `index` of `table` appended to `out`.
void AppendTableLine(std::string& out, const ReportTable& table, std::size_t index, const ReportWidths& widths);

// Writes the report of `table` into `out`: the two heading lines, " ", one line per row,
// then the closing lines, each line ended by CR LF, with the table's file widths. Moves
// `steps` after every row.
void WriteReport(SaveBuffer& out, const ReportTable& table, const ScheduleTerms& terms, const NumberLocale& locale,
                 const SaveSteps& steps = {});
// The same for the schedule's periods.
void WriteScheduleReport(SaveBuffer& out, const ScheduleRows& rows, const ScheduleTerms& terms,
                         const NumberLocale& locale, const SaveSteps& steps = {});

} // namespace calverdon
