#pragma once
// The user's private folder of the session, for the files of a run that nobody else may see:
// the case log of an installed program, the old bytes of a file that a save writes over in
// place. It is $XDG_RUNTIME_DIR/calverdon/ when the runtime folder is the user's own and
// closed to everyone else, or else a folder made for the purpose under $TMPDIR or /tmp.

#include <string>

namespace calverdon {

// The environment variables that name the session's folders; empty when unset.
struct SessionFolders {
    std::string RuntimeDir; // XDG_RUNTIME_DIR
    std::string TempDir; // TMPDIR
};

SessionFolders SessionFoldersFromEnvironment();

// Makes `folder` with mode 0700, or accepts it when it is already a folder of this user with
// that mode (not a link). Throws std::runtime_error describing why it cannot be used. Run
// again before a file is written in it, since another run may have removed the shared folder
// at its exit while it was empty.
void MakePrivateFolder(const std::string& folder);

// The session's private folder, made when needed: <runtime>/calverdon/ or a new
// <temp>/calverdon-XXXXXX/ (temp: TMPDIR, then /tmp). Ends with "/"; empty when none can be
// made. Whoever is done with it removes it when empty, as at exit.
std::string MakeSessionFolder(const SessionFolders& session);

} // namespace calverdon
