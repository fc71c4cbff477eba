#include "core/printing/printjob.h"

#include "core/printing/printsetup.h"
#include "core/program/globals.h"

namespace calverdon {

PrintJob::PrintJob(Printer& printer, PrintWait& wait)
    : printer_(printer)
    , wait_(wait)
{
}

void PrintJob::ShowWait(const std::string& label)
{
    wait_.SetCaption("Please Wait");
    wait_.SetLabel(label);
    wait_.Show();
    waitShown_ = true;
    wait_.ProcessEvents();
}

void PrintJob::Setup(std::string_view orientation)
{
    SetupPrinter(printer_, "NEW", orientation);
    settingsSaved_ = true;
}

void PrintJob::Finish()
{
    const bool handedOver = printer_.EndDoc([this] {
        wait_.ProcessEvents();
        return !StopRequested();
    });
    if (!handedOver) {
        Withdrawn();
        return;
    }
    SetupPrinter(printer_, "OLD", "OLD");
    settingsSaved_ = false;
    CloseWait();
}

void PrintJob::Cancel()
{
    printer_.KillDoc();
    Withdrawn();
}

void PrintJob::Withdrawn()
{
    CloseWait();
    SetupPrinter(printer_, "OLD", "OLD");
    settingsSaved_ = false;
    Globals().CancelRequested = false;
}

bool PrintJob::StopRequested()
{
    return Globals().CancelRequested || Globals().ExitRequested;
}

void PrintJob::Fail() noexcept
{
    try {
        CloseWait();
    } catch (...) {
    }
    try {
        printer_.KillDoc();
    } catch (...) {
    }
    if (settingsSaved_) {
        settingsSaved_ = false;
        try {
            SetupPrinter(printer_, "OLD", "OLD");
        } catch (...) {
        }
    }
}

void PrintJob::CloseWait()
{
    if (waitShown_) {
        waitShown_ = false;
        wait_.Close();
    }
}

} // namespace calverdon
