#pragma once
// The application-wide settings of the running program, made once before any window opens.

namespace calverdon {

// Names the application, gives what it shows outside its windows (menus, tool tips) their
// look whatever the desktop's theme (ApplyApplicationLook), ties its windows to the desktop
// entry and gives them the icon, keeps it running while the calculator is hidden, and makes
// F1 open the user's guide and Ctrl+Q end the program from any of its windows. Fonts are the
// windows' own business: each of the program's windows sets the dialog font (ApplyFormLook),
// and Qt's own windows keep the desktop's (a proportional face in its place where the
// desktop's is fixed-pitch).
void SetUpApplication();

} // namespace calverdon
