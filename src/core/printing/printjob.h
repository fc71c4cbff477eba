#pragma once
// The frame shared by the two print jobs: the wait window and its Cancel, the printer's
// settings for the job, and the three ways a job ends (finished, cancelled, or neither,
// when a failure leaves it).

#include "core/jobs/jobwait.h"
#include "core/printing/printer.h"
#include "core/printing/printsetup.h"

#include <string>

namespace calverdon {

// "Printing Page 7....": the wait window's line while page 7 prints.
std::string PrintingPageLabel(int page);

class PrintJob {
public:
    PrintJob(Printer& printer, JobWait& wait);
    // A job neither finished nor cancelled (a failure has left it): the wait window closes,
    // the job is discarded and the settings saved for it are put back, so that neither a
    // half job nor its landscape or font outlive it. Printer failures on this path are
    // ignored: the first one is the one reported.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // "Please Wait" with `label`, shown modeless, then pending events run.
    void ShowWait(const std::string& label);
    // SetupPrinter at the job's start, NewPortrait or NewLandscape; the job itself puts the
    // settings back when it ends.
    void Setup(PrinterSetup start);
    // CheckPageBreak with the job's report font: true when it started a new page.
    bool CheckPageBreak(bool pageNumbers);
    // The job goes to the printer, its settings are put back, the wait window closes. Events
    // run once more before the job is handed over, and while a long hand-over lasts: a
    // Cancel until then withdraws the job, as Cancel does.
    void Finish();
    // The job is discarded, the wait window closes, the settings are put back and the
    // cancel request is answered.
    void Cancel();

    // True when the job must stop: Cancel was pressed in its wait window, or the program is
    // ending.
    bool StopRequested() const;

private:
    // After the printer discarded the job: as Cancel, from the wait window on.
    void Withdrawn();
    void CloseWait();
    void RestoreSettings();

    Printer& printer_;
    JobWait& wait_;
    PrintSettings settings_;
    bool waitShown_ = false;
    bool settingsSaved_ = false;
    bool ended_ = false;
};

} // namespace calverdon
