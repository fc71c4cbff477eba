#pragma once
// The "Please Wait" window with a progress bar, shown while a schedule is built.

#include "ui/jobs/waitwindow.h"

class QPushButton;

namespace calverdon {

class PictureBox;

// The caller creates the window, draws into picStatusBar with DrawProgress, shows it,
// lets window events run now and then and looks at the window's Token(), which cmdCancel
// cancels, and closes and destroys it when done.
class frmStatusBar : public WaitWindow {
    Q_OBJECT
public:
    frmStatusBar();

    PictureBox* picStatusBar = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace calverdon
