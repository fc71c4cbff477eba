/*
 * Prints a table as fixed-width text, one line per row, through a PrintJob and its wait window.
 * PrintGrid turns exceptions into a message, PrintGridJob makes a report table of the schedule
 * rows, and PrintReportJob prints headings, rows and closing lines in that order.
 */
#include "core/printing/gridprint.h"

#include "core/printing/printjob.h"
#include "core/schedule/report.h"

#include <string>

namespace calverdon {

void PrintGridJob(const ScheduleRows& rows, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                  const NumberLocale& locale)
{
    PrintReportJob(ScheduleReportTable(rows), terms, printer, wait, locale);
}

void PrintReportJob(const ReportTable& table, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                    const NumberLocale& locale)
{
    PrintJob job(printer, wait);
    job.ShowWait(PrintingPageLabel(1));
    job.Setup(PrinterSetup::NewLandscape);
    const ReportWidths& widths = table.PaperWidths();
    const std::string heading1 = ReportLine(table.HeadingLine1(), widths);
    const std::string heading2 = ReportLine(table.HeadingLine2(), widths);
    auto printHeadings = [&] {
        printer.PrintLine(heading1);
        printer.PrintLine(heading2);
        printer.PrintLine(" ");
    };

    job.CheckPageBreak(true);
    printHeadings();

    // One more than the row count, as i counts from 1: 12 rows give 13, and i - 1 reads rows 0 to
    // 11. An empty table still gets headings and closing lines.
    const auto gridRows = static_cast<long long>(table.RowCount()) + 1;
    std::string line;
    for (long long i = 1; i < gridRows; ++i) {
        line.clear();
        AppendTableLine(line, table, static_cast<std::size_t>(i - 1), widths);
        if (job.CheckPageBreak(true)) {
            printHeadings();
            wait.SetLabel(PrintingPageLabel(printer.Page()));
        }
        printer.PrintLine(line);
        // Events run before the look because a press of Cancel arrives through them; 12 rows give
        // looks after rows 5 and 10.
        if (i % 5 == 0) {
            wait.ProcessEvents();
            if (job.StopRequested()) {
                // Skips the closing lines and Finish; PrintGrid then returns no message, so a
                // cancelled job is not reported as a failure.
                job.Cancel();
                return;
            }
        }
    }

    // A page begun in this loop gets no column headings.
    for (const std::string& closing : ReportClosingLines(terms.Peryr, terms.InterestRate, terms.BeginMode, locale)) {
        job.CheckPageBreak(true);
        printer.PrintLine(closing);
    }

    wait.SetLabel(PrintingPageLabel(printer.Page()));
    job.Finish();
}

Message PrintGridFailure(const std::exception& failure)
{
    return WarningMessage(std::string("Error printing detail grid. ") + failure.what(), "Grid Error");
}

std::optional<Message> PrintGrid(const ScheduleRows& rows, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                                 const NumberLocale& locale)
{
    try {
        PrintGridJob(rows, terms, printer, wait, locale);
        return std::nullopt;
    } catch (const std::exception& failure) {
        return PrintGridFailure(failure);
    }
}

} // namespace calverdon
