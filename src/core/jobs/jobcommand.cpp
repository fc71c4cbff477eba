#include "core/jobs/jobcommand.h"

namespace calverdon {
namespace {

// Whether a job command runs, known here only. A second one, started from the first one's
// event runs, would run inside it, on the same printer, and the first would wait until it
// ended.
bool running = false;

} // namespace

Message BusyMessage()
{
    return WarningMessage("Printing in progress.  Please try again when finished.", "BUSY");
}

std::optional<Message> RunJobCommand(const std::function<std::optional<Message>()>& job)
{
    if (running)
        return BusyMessage();
    struct Running {
        Running() { running = true; }
        ~Running() { running = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } guard;
    return job();
}

bool JobCommandRunning()
{
    return running;
}

} // namespace calverdon
