#pragma once
// Saving a file so that the old one survives any failure: the new content goes to a new
// file in the target's folder, which is flushed to disk and only then takes the target's
// name. Where the file system allows it the new file has no name until it is complete
// (O_TMPFILE), so that a save cut short by a kill or a power loss leaves nothing; elsewhere
// it is a hidden temporary file beside the target. Every file the user saves (reports, CSV
// and PDF files, pictures, copies of documents) is written this way.
//
// Some files cannot be replaced by a new one without harm: a file with other hard links
// (they would keep the old bytes; in a shared folder, though, they could be another user's
// links to a system file, and the name alone is replaced), a file in a folder where this
// user may change the file but not the names. Those are written in place, their old bytes
// kept aside (BackupCopy) and put back if anything fails; they keep their owner,
// permissions and attributes as they are. A new file takes over the owner (where this user may give it), the permission
// bits and the extended attributes (and so the access control lists) of the file it replaces.
//
// Use: SafeSave file(path); file.Write(...) as often as needed; file.Commit(). Leaving the
// scope without Commit (a failure thrown by Write or anything else) drops the new content:
// the target is as it was, and a target that did not exist is not created.
//
// Failures throw std::runtime_error whose text names the target as given and the system's
// reason: "Cannot create <path>: ...", "Cannot create a file in <folder>: ...", "Cannot
// write to <path>: ...", "Cannot finish writing <path>: ...", "<path> is not an ordinary
// file.", or what a shared folder refuses (FindSaveTarget).

#include "core/files/backupcopy.h"
#include "core/files/filedescriptor.h"
#include "core/files/savetarget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace calverdon {

class SafeSave {
public:
    // Opens the new file for `target`. A target that is a symbolic link is followed: the file
    // it points to is replaced and the link stays (in a shared folder, only a link of this
    // user or of the folder's owner). The target is never opened before it is known to be an
    // ordinary file, so a pipe or a device at the name cannot block. An existing file must
    // be writable by this user.
    explicit SafeSave(std::string target);
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Appends all of `bytes` to the new content.
    void Write(std::string_view bytes);

    // Flushes the new content to disk and puts it in place of the target. Flushing hundreds
    // of megabytes can take seconds, and so can replacing a file that large: the work runs on
    // a thread of its own, and `meanwhile`, when given, is called at once and then every
    // 10 ms until the disk has the content and the new file is in place (the windows answer
    // in it). What it throws while the disk takes the content leaves the target as it was;
    // once the new file has begun to take the target's name, it is put in place first.
    void Commit(const std::function<void()>& meanwhile = {});

private:
    friend void DropUnfinishedSaves() noexcept;

    bool MustWriteInPlace() const;
    void OpenInPlace();
    void OpenNewFile();
    int TakeTargetName();
    int PutInPlace(const std::function<void()>& meanwhile);
    void KeepBackup() noexcept;
    [[noreturn]] void Fail(const char* what, int error) const;
    void Discard() noexcept;

    std::string target_; // as given: the name used in messages
    SaveTarget file_; // the file replaced: the target with its links followed
    std::string temporary_; // the name in file_'s folder of a named new file
    FileDescriptor fd_; // the new file, or the file itself when written in place
    std::unique_ptr<BackupCopy> backup_; // the old bytes of a file written in place
    off_t written_ = 0;
    std::string kept_; // a copy of the old bytes that could not be put back
};

// Drops the new content of every SafeSave not yet committed or destroyed, as leaving its
// scope would: a named temporary file goes, a file written in place gets its old bytes back.
// For the end of the process by exit(), which leaves no scope and so lets no SafeSave do it
// itself (an unnamed file goes with the process anyway).
void DropUnfinishedSaves() noexcept;

// How a save opens its unnamed file: openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
// mode), or a stand-in with that contract that tests give, to act as a file system without
// such files (EOPNOTSUPP) or a kernel that does not know them (EISDIR).
using OpenUnnamedCall = int (*)(int folder, mode_t mode);

// Installs `call` for the saves that follow (nullptr: the system's). Returns the one before.
OpenUnnamedCall OpenUnnamedFilesWith(OpenUnnamedCall call);

// For tests that must act while a file goes to the disk: `watch` is called as every Commit
// starts its flush, on the thread that commits, before `meanwhile` first runs. Returns the
// watch installed before (an empty one: none).
std::function<void()> WatchFlushes(std::function<void()> watch);

// Creates or replaces the file at `path` with exactly `bytes`, as SafeSave does.
void SaveFileBytes(const std::string& path, std::string_view bytes);

} // namespace calverdon
