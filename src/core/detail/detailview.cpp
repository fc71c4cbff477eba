/*
 * Gives out the period-by-period schedule by handing the rows, terms and locale it refers to over
 * to the report writer and the print job.
 */
#include "core/detail/detailview.h"

#include "core/printing/gridprint.h"
#include "core/schedule/report.h"

namespace calverdon {

// Only references are kept in rows_, terms_ and locale_, so their objects must outlive the view.
ScheduleView::ScheduleView(const ScheduleRows& rows, const ScheduleTerms& terms, const NumberLocale& locale)
    : rows_(rows)
    , terms_(terms)
    , locale_(locale)
    , table_(rows)
    , clipboardTable_(rows, locale.decimal)
{
}

void ScheduleView::WriteReport(SaveBuffer& out, const SaveSteps& steps) const
{
    WriteScheduleReport(out, rows_, terms_, locale_, steps);
}

void ScheduleView::PrintPages(Printer& printer, JobWait& wait) const
{
    PrintGridJob(rows_, terms_, printer, wait, locale_);
}

} // namespace calverdon
