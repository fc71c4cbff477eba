#pragma once

namespace calverdon {

// Deletes the case log when it may, and its session folder when that is left empty; restores
// the default mouse pointer and ends the program: every window goes without running its
// closing handler, the event loop stops, and an operation still running inside a handler
// (a print job) stops at its next look at its token and discards its work
// (ExitRunningJobs).
void ExitProgram();

// True once ExitProgram has run. Nothing may be shown after that: a dialog of the desktop's
// own runs a loop of its own, which the end of Qt's does not stop.
bool ProgramEnding();

} // namespace calverdon
