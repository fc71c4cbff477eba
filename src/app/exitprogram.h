#pragma once

namespace calverdon {

// Deletes the case log when it may, and its session folder when that is left empty; restores
// the default mouse pointer and ends the program: the event loop stops and no other window
// runs its closing handler.
void ExitProgram();

} // namespace calverdon
