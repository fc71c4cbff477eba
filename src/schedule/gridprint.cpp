/*
 * Prints a schedule as fixed-width lines, one per period, between column headings and four closing
 * lines. PrintGridJob checks for a page break before each body line and repeats the column
 * headings when a period row opens a page. Its PrintJob is ended by Finish, Cancel or Fail, and
 * PrintGrid turns a thrown failure into a message for the user.
 */
#include "schedule/gridprint.h"

#include "app/globals.h"
#include "documents/printcommand.h"
#include "documents/printjob.h"
#include "documents/printsetup.h"

#include <string_view>

namespace calverdon {
namespace {

// The column headings, their trailing blanks shifting them left of the right-aligned amounts.
constexpr std::array<std::string_view, 6> kHeading1 = {" ", "Present  ", "Payment/  ", "Interest    ", "Future  ", "Total    "};
constexpr std::array<std::string_view, 6> kHeading2 = {"Period", "Value   ", "Deposit   ", "This Period  ", "Value   ", "Interest  "};

// A template so that the constant headings and the cells of a row go through the same widths and
// stay aligned. The result owns its text, so it outlives the views that RowCells returns.
template <typename Cells>
std::string PaperLine(const Cells& cells)
{
    std::string line;
    for (std::size_t k = 0; k < kPaperWidths.size(); ++k)
        AppendField(line, cells[k], kPaperWidths[k]);
    return line;
}

} // namespace

void PrintGridJob(const ScheduleSource& schedule, Printer& printer, PrintWait& wait,
                  const NumberLocale& locale)
{
    PrintJob job(printer, wait);
    try {
        job.ShowWait(PrintingPageLabel(1));
        job.Setup("LANDSCAPE");
        const std::string heading1 = PaperLine(kHeading1);
        const std::string heading2 = PaperLine(kHeading2);
        auto printHeadings = [&] {
            printer.PrintLine(heading1);
            printer.PrintLine(heading2);
            printer.PrintLine(" ");
        };

        bool newPage = false;
        CheckPageBreak(printer, true, newPage);
        printHeadings();

        const long long rows = schedule.RowCount();
        // Row 0 is the grid's header: a RowCount of 361 prints rows 1 to 360.
        for (long long i = 1; i < rows; ++i) {
            const std::string line = PaperLine(schedule.RowCells(i));
            CheckPageBreak(printer, true, newPage);
            if (newPage) {
                printHeadings();
                wait.SetLabel(PrintingPageLabel(printer.Page()));
            }
            printer.PrintLine(line);
            // Events are processed after rows 5, 10, 15 and so on; a Cancel click can set the flag
            // only while they are.
            if (i % 5 == 0) {
                wait.ProcessEvents();
                if (Globals().CancelRequested) {
                    job.Cancel();
                    return;
                }
            }
        }

        const std::string closing[] = {
            " ",
            " Periods/Year:  " + FormatStandard(schedule.Peryr(), locale),
            " Interest Rate: " + FormatRate(schedule.InterestRate(), locale) + "%",
            schedule.BeginMode() ? " Payment/Deposit Timing: Begin" : " Payment/Deposit Timing: End",
        };
        // A page break here does not repeat the column headings, as no period rows follow.
        for (const std::string& line : closing) {
            CheckPageBreak(printer, true, newPage);
            printer.PrintLine(line);
        }

        wait.SetLabel(PrintingPageLabel(printer.Page()));
        job.Finish();
    } catch (...) {
        job.Fail();
        throw;
    }
}

// A cancelled job also gives nullopt, so the result tells failure from no failure, not whether
// everything was printed.
std::optional<Message> PrintGrid(const ScheduleSource& schedule, Printer& printer, PrintWait& wait,
                                 const NumberLocale& locale)
{
    try {
        PrintGridJob(schedule, printer, wait, locale);
        return std::nullopt;
    } catch (const std::exception& failure) {
        return WarningMessage(std::string("Error printing detail grid. ") + failure.what(), "Grid Error");
    }
}

} // namespace calverdon
