#pragma once
// The "Please Wait" window with a line of text, shown while a document or a schedule
// prints.

#include "ui/jobs/waitwindow.h"

#include <string_view>

class QLabel;
class QPushButton;

namespace calverdon {

// Use: create it (this resets CancelRequested), SetCaption, SetLabelText, show(); let
// window events run now and then and test Globals().CancelRequested, which cmdCancel
// sets; close() and destroy it when done (a std::unique_ptr owns it well).
class frmMessage : public WaitWindow {
    Q_OBJECT
public:
    frmMessage();

    // The window's caption.
    void SetCaption(std::string_view caption);
    // The text of Label1, repainted at once so that it shows while no events run.
    void SetLabelText(std::string_view text);

    QLabel* Label1 = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace calverdon
