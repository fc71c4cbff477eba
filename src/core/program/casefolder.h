#pragma once
// Where the case log of a run lives. A program folder the user may write to (a copy of the
// built program folder) keeps it beside the program, as it always has. An installed program's
// folder belongs to the system, so its log, a file of one run, goes to a private folder of the
// user's session instead: $XDG_RUNTIME_DIR/calverdon/, or a folder made for the run under
// $TMPDIR or /tmp. Such a folder is removed at exit when it is empty.

#include "core/files/sessionfolder.h"

#include <string>

namespace calverdon {

// The folder of the case log, ending with "/", and whether it is a folder of the session
// (outside the program folder) rather than the program folder itself.
struct CaseFolder {
    std::string Folder;
    bool InSession = false;
};

// True when this process may create files in the folder.
bool IsWritableFolder(const std::string& folder);

// Picks the case log's folder for `programFolder` (which ends with "/"), making the session
// folder when one is needed. The folder of an installed tree (`installed`: its documents come
// from the tree's data folder) is never written, even by a user who may write to it (root in
// /usr/bin): it belongs to the system. When no folder can be written at all, the program
// folder is kept: the log then fails as it does in any folder without write access.
CaseFolder ChooseCaseFolder(const std::string& programFolder, const SessionFolders& session, bool installed = false);

// Removes the session folder of the case log at exit when it is empty; anything still in it
// (a log the user made read-only, another run's log) keeps it. Failures are ignored.
void RemoveCaseFolderAtExit(const std::string& folder);

} // namespace calverdon
