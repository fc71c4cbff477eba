#pragma once
// Saving a file so that the old one survives any failure: the new content goes to a
// temporary file in the target's folder, which is flushed to disk and only then renamed over
// the target. Every file the user saves (reports, copies of documents) is written this way.
//
// Use: SafeSave file(path); file.Write(...) as often as needed; file.Commit(). Leaving the
// scope without Commit (a failure thrown by Write or anything else) removes the temporary
// file: the target is as it was, and a target that did not exist is not created.
//
// Failures throw std::runtime_error whose text names the target as given and the system's
// reason: "Cannot create <path>: ...", "Cannot write to <path>: ...", "Cannot finish writing
// <path>: ..." or "<path> is not an ordinary file.".

#include "core/files/filedescriptor.h"

#include <functional>
#include <string>
#include <string_view>

namespace calverdon {

class SafeSave {
public:
    // Opens the temporary file for `target`. A target that is a symbolic link is followed:
    // the file it points to is replaced and the link stays. The target is never opened, so a
    // pipe or a device at the name cannot block; only an ordinary file (or none) is replaced.
    // An existing file must be writable by this user.
    explicit SafeSave(std::string target);
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Appends all of `bytes` to the new content.
    void Write(std::string_view bytes);

    // Flushes the new content to disk and puts it in place of the target, with the
    // permission bits (and, where allowed, the owner) of the file it replaces. Flushing
    // hundreds of megabytes can take seconds: `meanwhile`, when given, is called at once and
    // then every 10 ms until the disk has the content (the windows repaint in it). What it
    // throws leaves the target as it was.
    void Commit(const std::function<void()>& meanwhile = {});

private:
    [[noreturn]] void Fail(const char* what, int error) const;
    void Discard() noexcept;

    std::string target_; // as given: the name used in messages
    std::string file_; // the file replaced: the target with its links followed
    std::string temporary_; // beside file_
    FileDescriptor fd_;
};

// Removes the temporary file of every SafeSave not yet committed or discarded. For the end of
// the process by exit(), which leaves no scope and so lets no SafeSave remove its own: the
// target stays as it was.
void DropUnfinishedSaves() noexcept;

// For tests that must act while a file goes to the disk: `watch` is called as every Commit
// starts its flush, on the thread that commits, before `meanwhile` first runs. Returns the
// watch installed before (an empty one: none).
std::function<void()> WatchFlushes(std::function<void()> watch);

// Creates or replaces the file at `path` with exactly `bytes`, as SafeSave does.
void SaveFileBytes(const std::string& path, std::string_view bytes);

} // namespace calverdon
