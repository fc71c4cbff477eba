#pragma once
// The old bytes of a file that a save writes over in place (a file with other hard links,
// or one in a folder where no new file may take its name), kept in the session's private
// folder until the save is done, so that any failure can put them back. Each part of the
// old file is copied just before the new content reaches it, so that the copy costs no more
// time at once than the writes it accompanies.
//
// The copy is there for failures the program sees (a full disk, an error of the disk, a
// save given up). It is not flushed to the disk: the runtime folder that usually holds it is
// in memory anyway. Should the program be killed in the middle, the copy stays in the
// session folder under the file's name and six letters or digits.

#include "core/files/filedescriptor.h"
#include "core/files/sessionfolder.h"

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace calverdon {

class BackupCopy {
public:
    BackupCopy() = default;
    // Removes the copy, unless Keep was called, and the session folder when that is empty.
    ~BackupCopy();
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;

    // Makes an empty copy for the file open at `file` (for reading and writing), `size`
    // bytes long, named after `name`, in the session folder; a runtime folder without room
    // for the whole file gives way to the temporary one. Returns 0 or the error.
    int Start(int file, off_t size, const std::string& name,
              const SessionFolders& session = SessionFoldersFromEnvironment());

    // Copies the old bytes before `end` that are not copied yet. `meanwhile`, when given, is
    // called every 10 ms or so; what it throws leaves the copy as far as it got. Returns 0
    // or the error.
    int KeepUpTo(off_t end, const std::function<void()>& meanwhile = {});

    // Writes the bytes copied so far back over the file and cuts it to its old size, then
    // flushes it to the disk: the file is as it was. Returns 0 or the error.
    int PutBack() noexcept;

    // Leaves the copy where it is for the user (putting it back failed).
    void Keep() noexcept { keep_ = true; }
    const std::string& Path() const { return path_; }

private:
    int file_ = -1;
    off_t size_ = 0; // of the old file
    off_t kept_ = 0; // the old bytes before this are in the copy
    std::string folder_;
    std::string path_;
    FileDescriptor copy_;
    std::vector<char> piece_; // the old bytes on their way to the copy
    bool keep_ = false;
};

} // namespace calverdon
