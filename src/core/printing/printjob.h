#pragma once
// The frame shared by the two print jobs: the wait window, the printer's settings for the
// job, and the three ways a job ends (finished, cancelled, failed).

#include "core/jobs/printwait.h"
#include "core/printing/printer.h"

#include <string>
#include <string_view>

namespace calverdon {

class PrintJob {
public:
    PrintJob(Printer& printer, PrintWait& wait);
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // "Please Wait" with `label`, shown modeless, then pending events run.
    void ShowWait(const std::string& label);
    // SetupPrinter("NEW", orientation).
    void Setup(std::string_view orientation);
    // The job goes to the printer, its settings are put back, the wait window closes. Events
    // run once more before the job is handed over, and while a long hand-over lasts: a
    // Cancel until then withdraws the job, as Cancel does.
    void Finish();
    // The job is discarded, the wait window closes, the settings are put back and the
    // cancel request is answered.
    void Cancel();
    // After a failure: the wait window closes, the job is discarded and the settings saved
    // for it are put back, so that neither a half job nor its landscape or font outlive it.
    // Further printer failures on this path are ignored: the first one is reported.
    void Fail() noexcept;

    // True when the job must stop: Cancel was pressed, or the program is ending.
    static bool StopRequested();

private:
    // After the printer discarded the job: as Cancel, from the wait window on.
    void Withdrawn();
    void CloseWait();

    Printer& printer_;
    PrintWait& wait_;
    bool waitShown_ = false;
    bool settingsSaved_ = false;
};

} // namespace calverdon
