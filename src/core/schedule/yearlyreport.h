#pragma once
// The yearly totals in the fixed-width layout of the schedule report: their heading lines,
// field widths in the file and on paper, and the line of each year.

#include "core/schedule/report.h"
#include "core/schedule/yearlytotals.h"

#include <cstddef>

namespace calverdon {

// Field widths of the six columns; the Periods column holds "first–last" and the sums of a
// year are wider than one payment, so every column after the year's has an amount's width.
inline constexpr ReportWidths kYearlyFileWidths = {7, 17, 17, 17, 17, 17};
inline constexpr ReportWidths kYearlyPaperWidths = {7, 18, 18, 18, 18, 18};

// The heading lines, their trailing blanks shifting the headings left of the right-aligned
// numbers below them, as in the schedule report.
inline constexpr ReportCells kYearlyHeadingLine1 = {" ", " ", "Payments/  ", " ", "Future  ", "Total    "};
inline constexpr ReportCells kYearlyHeadingLine2 = {"Year",       "Periods   ", "Deposits   ",
                                                    "Interest  ", "Value   ",   "Interest  "};

// The years of a schedule as report lines: each text right-aligned in its field, never cut.
class YearlyReportTable final : public ReportTable {
public:
    explicit YearlyReportTable(const ScheduleYears& years)
        : years_(years)
    {
    }
    const ReportCells& HeadingLine1() const override { return kYearlyHeadingLine1; }
    const ReportCells& HeadingLine2() const override { return kYearlyHeadingLine2; }
    const ReportWidths& FileWidths() const override { return kYearlyFileWidths; }
    const ReportWidths& PaperWidths() const override { return kYearlyPaperWidths; }
    std::size_t RowCount() const override { return years_.size(); }
    std::size_t LineRoom(const ReportWidths& widths) const override;
    char* PutLine(char* out, std::size_t index, const ReportWidths& widths) const override;

private:
    const ScheduleYears& years_;
};

} // namespace calverdon
