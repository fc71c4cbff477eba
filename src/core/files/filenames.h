#pragma once
// Tests on file names, with these meanings of the attributes on a POSIX system:
//   read-only  the owner may not write the file (no owner write permission);
//   hidden     the name begins with ".";
//   system     neither a regular file nor a directory (device, fifo, socket);
//   directory  a directory.
// For writing, appending and deleting, a symbolic link is looked at itself, never followed: it
// is a directory entry but never an ordinary file, so the program never writes or deletes a
// file through a link. Only a document that is read may be reached through links.

#include <cstdint>
#include <string_view>

#include <sys/stat.h>

namespace calverdon {

// A file told apart from any other that takes its name later: its device and inode number.
// The default is no file.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the entry at `path` itself (a symbolic link is not followed); no file when
// there is no entry or it cannot be looked at.
FileIdentity IdentityOf(std::string_view path);
// The identity of the file that `status` describes.
FileIdentity IdentityOf(const struct stat& status);

// True when no directory entry of any kind exists at `path` (a dangling link counts as
// one) and the path holds neither "*" nor "?".
bool IsNewFileName(std::string_view path);

// True when `path` names a regular file (not a link) that is not read-only, not hidden and
// not a system file, and the path holds neither "*" nor "?".
bool IsPlainExistingFile(std::string_view path);

// True when `path` names a regular file, directly or through symbolic links, whatever its
// attributes: the test of a document that is shown or printed (packagers and users link the
// user's guide and the licence). A link to nothing or to a folder is no document.
bool IsReadableDocument(std::string_view path);

} // namespace calverdon
