#pragma once
// What the Detail window shows, as its Save As, Print and Copy give it out. The schedule's
// rows are one such view; another view of the same schedule (totals by year, say) gives its
// own report, printed pages and plain table the same way, and the window's commands work on
// whichever view it shows.

#include "core/files/savebuffer.h"
#include "core/files/saveprogress.h"
#include "core/format/formats.h"
#include "core/jobs/jobwait.h"
#include "core/printing/printer.h"
#include "core/schedule/plaintable.h"
#include "core/schedule/schedule.h"

#include <string_view>

namespace calverdon {

class DetailView {
public:
    virtual ~DetailView() = default;

    // The fixed-width text report (Text Files, All Files), written into `out` with one row
    // of `steps` for each row of Table().
    virtual void WriteReport(SaveBuffer& out, const SaveSteps& steps) const = 0;
    // The printed pages, on paper or in a PDF file: a whole print job on `printer`, with
    // `wait` showing the page and Cancel. Failures are thrown, the job discarded.
    virtual void PrintPages(Printer& printer, JobWait& wait) const = 0;
    // The figures in plain numbers, "." as the decimal point: the CSV file.
    virtual const PlainTable& Table() const = 0;
    // The same figures with the locale's decimal separator: the clipboard's.
    virtual const PlainTable& ClipboardTable() const = 0;
    // What the view is called where its pages are kept: the title of its PDF file.
    virtual std::string_view Title() const = 0;
};

// The period-by-period schedule: its report, its pages in landscape, its six columns.
class ScheduleView final : public DetailView {
public:
    // The rows and terms are read when a command runs, so they may be built later.
    ScheduleView(const ScheduleRows& rows, const ScheduleTerms& terms, const NumberLocale& locale);

    void WriteReport(SaveBuffer& out, const SaveSteps& steps) const override;
    void PrintPages(Printer& printer, JobWait& wait) const override;
    const PlainTable& Table() const override { return table_; }
    const PlainTable& ClipboardTable() const override { return clipboardTable_; }
    std::string_view Title() const override { return "Detail Grid"; }

private:
    const ScheduleRows& rows_;
    const ScheduleTerms& terms_;
    const NumberLocale& locale_;
    ScheduleTable table_;
    ScheduleTable clipboardTable_;
};

} // namespace calverdon
