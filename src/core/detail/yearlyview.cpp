/*
 * Gives out the yearly totals in two ways: as plain rows through YearlyTable, and as a report or
 * print job for which a YearlyReportTable is built anew from the years on each call.
 */
#include "core/detail/yearlyview.h"

#include "core/printing/gridprint.h"
#include "core/schedule/yearlyreport.h"

#include <iterator>
#include <string>

namespace calverdon {

YearlyTable::YearlyTable(const ScheduleYears& years, std::string_view decimal)
    : years_(years)
    , plain_(NumberLocale{"", std::string(decimal)})
{
}

// Writes at `out` without a bounds check and returns the position after the row, so the caller
// provides RowRoom() characters. The year, two periods and four amounts must stay in the order of
// kPlainYearlyHeadings.
char* YearlyTable::PutRow(char* out, std::size_t index, char separator) const
{
    const YearTotals totals = years_.Totals(index);
    out = plain_.Count(out, static_cast<double>(totals.Year));
    for (const long long period : {totals.FirstPeriod, totals.LastPeriod}) {
        *out++ = separator;
        out = plain_.Count(out, static_cast<double>(period));
    }
    const double amounts[] = {totals.Payments, totals.Interest, totals.FutureValue, totals.TotalInterest};
    return plain_.StandardList(out, amounts, std::size(amounts), separator);
}

YearlyView::YearlyView(const ScheduleYears& years, const ScheduleTerms& terms, const NumberLocale& locale)
    : years_(years)
    , terms_(terms)
    , locale_(locale)
    , table_(years)
    , clipboardTable_(years, locale.decimal)
{
}

void YearlyView::WriteReport(SaveBuffer& out, const SaveSteps& steps) const
{
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    calverdon::WriteReport(out, YearlyReportTable(years_), terms_, locale_, steps);
}

void YearlyView::PrintPages(Printer& printer, JobWait& wait) const
{
    PrintReportJob(YearlyReportTable(years_), terms_, printer, wait, locale_);
}

} // namespace calverdon
