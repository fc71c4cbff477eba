#pragma once
// The application-wide settings of the running program, made once before any window opens,
// and the program's start up to its calculator window.

#include <memory>
#include <string>

class QWidget;

namespace calverdon {

class frmCalverdo;

// Names the application, gives what it shows outside its windows (menus, tool tips) their
// look whatever the desktop's theme (ApplyApplicationLook), ties its windows to the desktop
// entry, keeps it running while the calculator is hidden, and makes F1 open the user's guide
// and Ctrl+Q end the program from any of its windows. Fonts are the windows' own business:
// each of the program's windows sets the dialog font (ApplyFormLook), and Qt's own windows
// keep the desktop's (a proportional face in its place where the desktop's is fixed-pitch).
void SetUpApplication();

// Gives the program's windows its icon once `window` has painted for the first time (the
// desktop shows it beside them; reading it takes a good part of the start).
void GiveIconAfterFirstPaint(QWidget* window);

// What the program does before its event loop runs: SetUpApplication, the globals of the
// program folder `programFolder`, the end on signals, and the calculator window shown, which
// lives as long as the owner returned. The windows get the program's icon once the
// calculator has painted for the first time.
std::unique_ptr<frmCalverdo> StartProgram(const std::string& programFolder);

} // namespace calverdon
