#pragma once
// The "Please Wait" window with a line of text, shown while a document or a schedule
// prints or many rows are copied: the wait window of such a job.

#include "core/jobs/jobwait.h"
#include "ui/jobs/waitwindow.h"

#include <string>

class QLabel;
class QPushButton;

namespace calverdon {

// A job is handed the window as its JobWait: it sets the caption and the line, shows the
// window, lets window events run now and then and looks at the window's token, which
// cmdCancel cancels, and closes it when done. The window is made before the job starts and
// destroyed after it ends, so that the token outlives the job's last look; it shows only
// when the job shows it.
class frmMessage : public WaitWindow, public JobWait {
    Q_OBJECT
public:
    frmMessage();

    // The window's caption.
    void SetCaption(const std::string& caption) override;
    // The text of Label1, repainted at once so that it shows while no events run.
    void SetLabel(const std::string& text) override;
    void Show() override;
    void Close() override;
    void ProcessEvents() override;
    CancelToken& Token() override;

    QLabel* Label1 = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace calverdon
