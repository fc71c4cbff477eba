#pragma once
// Where a save puts its file: the folder that holds it, kept open, and its name there, once
// the symbolic links at the name are followed. Each link is read from the entry that was
// looked at, and the next step starts from the folder already open, so that nothing can be
// swapped between a look and its use.
//
// A shared folder (sticky, and writable by others or by its group, as /tmp is) holds the
// entries of several users, and another user's link or file there is a trap: a link to a
// system file, a file that root would keep writing for its owner. There a link is followed,
// and a file replaced, only when it belongs to the user who saves or to the folder's owner:
// the rules Linux applies to every program with fs.protected_symlinks=1 and
// fs.protected_regular=2. They are applied here whatever the system's settings, since a save
// follows the links itself and replaces a file by a rename, which those settings never see.

#include "core/files/filedescriptor.h"

#include <string>

#include <sys/stat.h>

namespace calverdon {

// True for a shared folder: sticky, and writable by others or by its group.
bool IsSharedFolder(mode_t folderMode);

// Whether a save by `user` may follow a link, or replace a file, that `owner` owns in the
// folder of status `folder` (its mode and owner).
bool SharedFolderAllows(const struct stat& folder, uid_t owner, uid_t user);

// The name of a user for messages: "bob", or "user 40001" for a number without a name.
std::string UserName(uid_t user);

struct SaveTarget {
    FileDescriptor Folder; // the folder that holds the file (opened with O_PATH)
    struct stat FolderStatus {};
    std::string Name; // the file's name in Folder
    std::string Shown; // the file as a path, for messages: the target with its links followed
    bool Exists = false;
    struct stat Existing {}; // the ordinary file at the name, when it exists
    FileDescriptor Entry; // that file itself (opened with O_PATH), when it exists
};

// The file that a save of `target` writes; the folders on the way are the system's to follow.
// Only an ordinary file or a new name is given. Throws std::runtime_error: "Cannot create
// <target>: <the system's reason>." for a name that cannot be looked up, a folder or a loop
// of links; "<target> is not an ordinary file."; and for what a shared folder refuses,
// "<link> is a symbolic link owned by <user> in a shared folder: it is not followed." or
// "<file> is a file owned by <user> in a shared folder: it is not replaced."
SaveTarget FindSaveTarget(const std::string& target);

// The folder part of a path, "." when it has none, and the name after its last "/".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

} // namespace calverdon
