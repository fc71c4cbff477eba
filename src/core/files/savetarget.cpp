/*
 * Turns the path a save was asked for into an open folder, a name in it and the state of what lies
 * there. FindSaveTarget splits the path with FolderOf and NameOf, then goes round once per
 * symbolic link, opening each entry relative to the folder descriptor it holds. The loop ends at a
 * name that does not exist yet or at an entry that is no link, which must then be a regular file.
 * SharedFolderAllows is asked before a link is read and again before an existing file is accepted.
 */
#include "core/files/savetarget.h"

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace calverdon {
namespace {

// The text of the link open at `link` (an O_PATH descriptor of the link itself), or an error.
int ReadLink(int link, std::string& text)
{
    text.assign(PATH_MAX, '\0');
    // The empty path makes readlinkat read the link that the descriptor itself refers to, so the
    // name is not looked up again.
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length < 0)
        return errno;
    // readlinkat cuts a long text without an error, so a completely filled buffer counts as too
    // long.
    if (static_cast<std::size_t>(length) >= text.size())
        return ENAMETOOLONG;
    text.resize(static_cast<std::size_t>(length));
    return 0;
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // "/a" gives "/", "a/b" gives "a", and "a/b/" gives "a/b", with an empty name from NameOf.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsSharedFolder(mode_t folderMode)
{
    return (folderMode & S_ISVTX) != 0 && (folderMode & (S_IWOTH | S_IWGRP)) != 0;
}

bool SharedFolderAllows(const struct stat& folder, uid_t owner, uid_t user)
{
    return !IsSharedFolder(folder.st_mode) || owner == user || owner == folder.st_uid;
}

std::string UserName(uid_t user)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && *found->pw_name != '\0')
        return found->pw_name;
    return "user " + std::to_string(user);
}

SaveTarget FindSaveTarget(const std::string& target)
{
    auto fail = [&target](int error) {
        throw std::runtime_error("Cannot create " + target + ": " + std::generic_category().message(error) + ".");
    };
    if (target.empty())
        fail(ENOENT);
    SaveTarget found;
    found.Shown = target;
    found.Folder = FileDescriptor(::open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!found.Folder.IsOpen())
        fail(errno);
    std::string name = NameOf(target);
    const uid_t user = ::geteuid();
    for (int hop = 0;; ++hop) {
        if (::fstat(found.Folder.get(), &found.FolderStatus) != 0)
            fail(errno);
        // A name ending in "/" stands for the folder itself.
        found.Name = name.empty() ? "." : name;
        // With O_PATH, O_NOFOLLOW opens a link itself instead of failing, so the status and the
        // text below come from one entry.
        found.Entry = FileDescriptor(::openat(found.Folder.get(), found.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!found.Entry.IsOpen()) {
            if (errno != ENOENT)
                fail(errno);
            // Exists stays false and Entry closed; a link to a missing name also ends here, with
            // its target as the new file.
            return found; // a new file
        }
        struct stat& entry = found.Existing;
        if (::fstat(found.Entry.get(), &entry) != 0)
            fail(errno);
        if (!S_ISLNK(entry.st_mode))
            break;
        if (!SharedFolderAllows(found.FolderStatus, entry.st_uid, user))
            throw std::runtime_error(found.Shown + " is a symbolic link owned by " + UserName(entry.st_uid)
                                     + " in a shared folder: it is not followed.");
        // Hops count from 0, so 40 links are followed and a 41st fails.
        if (hop == 40)
            fail(ELOOP);
        std::string text;
        if (const int error = ReadLink(found.Entry.get(), text); error != 0)
            fail(error);
        // A relative link goes on from the link's own folder, which is open already.
        FileDescriptor next(::openat(found.Folder.get(), FolderOf(text).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.IsOpen())
            fail(errno);
        found.Folder = std::move(next);
        // For messages only: "/tmp/a" linking to "b/c" becomes "/tmp/b/c".
        found.Shown = text.starts_with('/') ? text : FolderOf(found.Shown) + "/" + text;
        name = NameOf(text);
    }
    const struct stat& entry = found.Existing;
    if (S_ISDIR(entry.st_mode))
        fail(EISDIR);
    if (!S_ISREG(entry.st_mode))
        throw std::runtime_error(target + " is not an ordinary file.");
    if (!SharedFolderAllows(found.FolderStatus, entry.st_uid, user))
        throw std::runtime_error(found.Shown + " is a file owned by " + UserName(entry.st_uid)
                                 + " in a shared folder: it is not replaced.");
    found.Exists = true;
    return found;
}

} // namespace calverdon
