#pragma once
// What a run removes when it ends.

#include "core/program/globals.h"

namespace calverdon {

// Deletes the case log when cases were written to it, it is still a plain existing file
// (a regular file, not a link, not read-only, hidden or system) and it is the file this run
// made (IsOwnCaseLog). A failure to delete is ignored: ending the program must succeed.
void DeleteCaseLogAtExit(const AppGlobals& g = Globals());

// Exit's clean-up of the run's files: the case log, then its session folder when that is
// left empty. Running it again does nothing more.
void RemoveRunFilesAtExit();

} // namespace calverdon
