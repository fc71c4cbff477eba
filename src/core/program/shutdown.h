#pragma once
// What a run removes when it ends. Exit does it before the program ends; so does the end of
// the process by exit() without a return through the program's scopes, as Qt ends it when the
// connection to the X server breaks (the server gone, the session ended, the window killed).

#include "core/program/globals.h"

namespace calverdon {

// Deletes the case log when cases were written to it, it is still a plain existing file
// (a regular file, not a link, not read-only, hidden or system) and it is the file this run
// made (IsOwnCaseLog). A failure to delete is ignored: ending the program must succeed.
void DeleteCaseLogAtExit(const AppGlobals& g = Globals());

// Exit's clean-up of the run's files: the case log, then its session folder when that is
// left empty. Running it again does nothing more.
void RemoveRunFilesAtExit();

// For std::atexit, registered after InitGlobals (so that the globals outlive it): the
// temporary file of every save still in progress, which no scope is left to remove, then
// Exit's clean-up. After an ordinary end it finds nothing left to do. No window, no Qt: the
// display may be gone.
void RemoveRunFilesAtProcessExit();

} // namespace calverdon
