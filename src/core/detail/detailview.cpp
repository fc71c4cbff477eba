#include "core/detail/detailview.h"

#include "core/printing/gridprint.h"

namespace calverdon {

ScheduleView::ScheduleView(const ScheduleRows& rows, const ScheduleTerms& terms, const NumberLocale& locale)
    : rows_(rows)
    , terms_(terms)
    , locale_(locale)
    , table_(rows)
{
}

void ScheduleView::WriteReport(const std::string& path, const ReportProgress& progress) const
{
    WriteScheduleReport(path, rows_, terms_, locale_, progress);
}

void ScheduleView::PrintPages(Printer& printer, JobWait& wait) const
{
    PrintGridJob(rows_, terms_, printer, wait, locale_);
}

} // namespace calverdon
