/*
 * Guards print jobs with one program-wide flag, tested and raised before a job and lowered by a
 * scope guard after it.
 */
#include "core/printing/printcommand.h"

#include "core/format/formats.h"
#include "core/program/globals.h"

namespace calverdon {

Message BusyMessage()
{
    return WarningMessage("Printing in progress.  Please try again when finished.", "BUSY");
}

std::optional<Message> RunPrintCommand(const std::function<std::optional<Message>()>& job)
{
    AppGlobals& g = Globals();
    if (g.PrintInProgress)
        return BusyMessage();
    // The destructor lowers the flag on an exception from the job too; a plain assignment after
    // the call would leave later print commands answered BUSY.
    struct InProgress {
        bool& flag;
        explicit InProgress(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~InProgress() { flag = false; }
        InProgress(const InProgress&) = delete;
        InProgress& operator=(const InProgress&) = delete;
    } inProgress(g.PrintInProgress);
    return job();
}

std::string PrintingPageLabel(int page)
{
    return "Printing Page " + FormatPage(page) + "....";
}

} // namespace calverdon
