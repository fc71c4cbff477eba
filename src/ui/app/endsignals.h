#pragma once
// The program asked to end by the system rather than by the user: SIGTERM (a logout, a
// shutdown, `kill`), SIGHUP (the terminal it was started from closed) and SIGINT (Ctrl+C in
// that terminal). Left to their default, these end the process where it stands: the case
// log and its session folder stay behind, and so does the half-written temporary file of a
// Save As in the user's folder. Instead, each of them ends the program as Exit does.

namespace calverdon {

// Makes the three signals run ExitProgram from the event loop (also from the loop a long
// operation runs for its windows, which then stops at its next look and discards its work).
// Call once, after the application object exists.
void EndProgramOnSignals();

} // namespace calverdon
