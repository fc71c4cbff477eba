#pragma once
// F1 opens the user's guide in the viewer from any window of the program, as Help > User's
// Guide does in the calculator window (which is hidden while the Detail window is open).

namespace calverdon {

// Installs the key for the whole application; a second call changes nothing. While a modal
// window (a message box, the Save As dialog) waits for an answer, F1 is left to it.
void InstallHelpKey();

} // namespace calverdon
