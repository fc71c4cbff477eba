/*
 * Keeps the old bytes of a file while it is overwritten in place, and writes them back on request.
 * Start comes first, then KeepUpTo before each write with the offset that write will reach, and
 * PutBack only after a failure. kept_ links them: KeepUpTo advances it as bytes reach the copy,
 * and PutBack restores just that many, since bytes beyond it have not been overwritten.
 */
#include "core/files/backupcopy.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace calverdon {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

// Reads up to `size` bytes at `offset`; 0 at the end of the file, -1 with errno set.
ssize_t ReadAt(int fd, char* bytes, std::size_t size, off_t offset)
{
    // A signal can interrupt the read before any byte arrives, so that case is tried again. pread
    // leaves the descriptor's own position alone, so copying does not disturb where the new
    // content is being written.
    for (;;) {
        const ssize_t got = ::pread(fd, bytes, size, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool HasRoomFor(int fd, off_t size)
{
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0)
        return true; // unknown: the writes will tell
    // The product is taken in double because blocks times block size could overflow an integer
    // type.
    return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize) >= static_cast<double>(size);
}

} // namespace

BackupCopy::~BackupCopy()
{
    copy_ = FileDescriptor();
    if (!path_.empty() && !keep_)
        ::unlink(path_.c_str());
    // rmdir fails on a folder that still holds files, so a kept copy or another save's copy stays.
    if (!folder_.empty())
        ::rmdir(folder_.c_str());
}

int BackupCopy::Start(int file, off_t size, const std::string& name, const SessionFolders& session)
{
    file_ = file;
    size_ = size;
    // Reported when no session folder can be made at all.
    int error = EACCES;
    // The runtime folder is usually a small file system in memory; the temporary folder is
    // the next choice for a large file.
    const SessionFolders temporary{{}, session.TempDir};
    for (const SessionFolders* where : {&session, &temporary}) {
        // Without a runtime folder the first round has already used the temporary one.
        if (where == &temporary && session.RuntimeDir.empty())
            break;
        folder_ = MakeSessionFolder(*where);
        if (folder_.empty())
            continue;
        // Cut to 200 bytes, the name and its 7 added characters stay within the 255 that common
        // file systems allow. mkostemp replaces the X's in path_ itself, so path_ then holds the
        // real name.
        path_ = folder_ + name.substr(0, 200) + ".XXXXXX";
        copy_ = FileDescriptor(::mkostemp(path_.data(), O_CLOEXEC));
        if (copy_.IsOpen() && HasRoomFor(copy_.get(), size))
            return 0;
        // errno is saved before the cleanup calls below can change it.
        error = copy_.IsOpen() ? ENOSPC : errno;
        if (copy_.IsOpen())
            ::unlink(path_.c_str());
        copy_ = FileDescriptor();
        // Cleared paths tell the destructor that nothing is left to remove.
        path_.clear();
        ::rmdir(folder_.c_str());
        folder_.clear();
    }
    return error;
}

int BackupCopy::KeepUpTo(off_t end, const std::function<void()>& meanwhile)
{
    end = std::min(end, size_);
    if (kept_ >= end)
        return 0;
    // One buffer for the whole save: each write of the new content comes here.
    if (piece_.empty())
        piece_.resize(std::min(kPiece, static_cast<std::size_t>(size_ - kept_)));
    auto last = std::chrono::steady_clock::now();
    while (kept_ < end) {
        const std::size_t want = std::min(piece_.size(), static_cast<std::size_t>(end - kept_));
        const ssize_t got = ReadAt(file_, piece_.data(), want, kept_);
        if (got < 0)
            return errno;
        if (got == 0) {
            // PutBack then cuts the file to this shorter length.
            size_ = kept_; // shorter than it was: someone else cut it
            return 0;
        }
        if (const int error = WriteAll(copy_.get(), std::string_view(piece_.data(), static_cast<std::size_t>(got)));
            error != 0)
            return error;
        // Advanced only once the whole piece is written, so kept_ still matches the copy if
        // `meanwhile` throws.
        kept_ += got;
        if (meanwhile && std::chrono::steady_clock::now() - last >= std::chrono::milliseconds(10)) {
            meanwhile();
            last = std::chrono::steady_clock::now();
        }
    }
    return 0;
}

int BackupCopy::PutBack() noexcept
{
    // WriteAll continues from the file's current position, which the save has moved.
    if (::lseek(file_, 0, SEEK_SET) != 0)
        return errno;
    char piece[65536];
    for (off_t done = 0; done < kept_;) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(sizeof piece, kept_ - done));
        const ssize_t got = ReadAt(copy_.get(), piece, want, done);
        // An end of file before kept_ means the copy lost bytes, which is reported as EIO.
        if (got <= 0)
            return got < 0 ? errno : EIO;
        if (const int error = WriteAll(file_, std::string_view(piece, static_cast<std::size_t>(got))); error != 0)
            return error;
        done += got;
    }
    // Cuts off what the new content added beyond the old end: 5,000 bytes written over a
    // 3,000-byte file leave 3,000.
    if (::ftruncate(file_, size_) != 0 || ::fsync(file_) != 0)
        return errno;
    return 0;
}

} // namespace calverdon
