#pragma once
// Controls that several windows build the same way.

#include <QRect>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace calverdon {

// A push button named `name` with its caption (mnemonic marked by "&") at `where`. It is not
// an auto-default button: Enter in a window does not press a button that lacks the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect where);

// The File menu of the viewer and the Detail window: Save As (Ctrl+S), Print (Ctrl+P),
// Printer... (the printer and paper that Print uses) and Close (Ctrl+W or Escape), with a
// separator before Print and before Close.
struct FileMenu {
    QMenu* mnuFile = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuSep1 = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuPrinter = nullptr;
    QAction* mnuSep2 = nullptr;
    QAction* mnuClose = nullptr;
};
FileMenu AddFileMenu(QMenuBar* menuBar);

} // namespace calverdon
