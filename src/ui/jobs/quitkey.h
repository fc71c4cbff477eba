#pragma once
// Ctrl+Q ends the program from any of its windows, as the calculator's Exit does: also from
// a wait window, while the calculator is disabled or hidden, and then the job running is
// discarded (ExitProgram).

namespace calverdon {

// Installs the key for the whole application; a second call changes nothing. While a modal
// window (a message box, the Save As dialog) waits for an answer, or a menu is open, the key
// is left to it.
void InstallQuitKey();

} // namespace calverdon
