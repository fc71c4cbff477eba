/*
 * Carries a print job's wait window and printer settings from start to end. Setup saves the
 * settings that the ending restores, and CheckPageBreak reads the report font found there. Finish,
 * Cancel and the destructor share the cleanup, with flags recording what is still to undo.
 */
#include "core/printing/printjob.h"

#include "core/format/formats.h"

namespace calverdon {

std::string PrintingPageLabel(int page)
{
    return "Printing Page " + FormatPage(page) + "....";
}

PrintJob::PrintJob(Printer& printer, JobWait& wait)
    : printer_(printer)
    , wait_(wait)
{
}

PrintJob::~PrintJob()
{
    if (ended_)
        return;
    // Each step has its own try block, so that a failure in one does not skip the next and no
    // exception leaves the destructor.
    try {
        CloseWait();
    } catch (...) {
    }
    try {
        printer_.KillDoc();
    } catch (...) {
    }
    try {
        RestoreSettings();
    } catch (...) {
    }
}

void PrintJob::ShowWait(const std::string& label)
{
    wait_.SetCaption("Please Wait");
    wait_.SetLabel(label);
    wait_.Show();
    waitShown_ = true;
    wait_.ProcessEvents();
}

void PrintJob::Setup(PrinterSetup start)
{
    SetupPrinter(printer_, settings_, start);
    settingsSaved_ = true;
}

bool PrintJob::CheckPageBreak(bool pageNumbers)
{
    return calverdon::CheckPageBreak(printer_, settings_, pageNumbers);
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
    RestoreSettings();
    CloseWait();
    // Set last: when a step above throws, the destructor still finds the job open and cleans up.
    ended_ = true;
}

void PrintJob::Cancel()
{
    printer_.KillDoc();
    Withdrawn();
}

void PrintJob::Withdrawn()
{
    CloseWait();
    RestoreSettings();
    wait_.Token().Reset();
    ended_ = true;
}

bool PrintJob::StopRequested() const
{
    return wait_.Token().StopRequested();
}

void PrintJob::CloseWait()
{
    if (waitShown_) {
        // Cleared before Close, so that a Close that throws is not tried again by the destructor.
        waitShown_ = false;
        wait_.Close();
    }
}

void PrintJob::RestoreSettings()
{
    if (settingsSaved_) {
        SetupPrinter(printer_, settings_, PrinterSetup::Old);
        settingsSaved_ = false;
    }
}

} // namespace calverdon
