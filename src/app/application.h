#pragma once
// The application-wide settings of the running program, made once before any window opens.

namespace calverdon {

// Names the application, ties its windows to the desktop entry and gives them the icon, and
// keeps it running while the calculator is hidden. Fonts are the windows' own business: each
// of the program's windows sets the dialog font (ApplyFormLook), and Qt's own windows keep
// the desktop's.
void SetUpApplication();

} // namespace calverdon
