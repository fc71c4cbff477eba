#pragma once
// The one owner of an open file descriptor and the one loop that writes bytes to it: the
// safe save, the print job's spool file and the case log all write through these, so that
// a short, interrupted or empty write is handled the same everywhere.

#include <cstddef>
#include <string_view>

#include <unistd.h>

namespace calverdon {

// An open file descriptor, closed when its owner goes; it moves but is not copied, so one
// owner closes it once. A default one owns none (get() is -1).
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept
        : fd_(fd)
    {
    }
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept
        : fd_(other.Release())
    {
    }
    // Closes the descriptor held before, then takes over that of `other`.
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int Release() noexcept;
    // Closes it now. Returns 0, or the error the system reports, which can mean that written
    // data was lost (EIO, a full disk of a network file system). EINTR counts as closed:
    // Linux has closed the descriptor by then.
    int Close() noexcept;

private:
    int fd_ = -1;
};

// The system's write(2), or a stand-in with its contract that tests give.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// Writes all of `bytes` to `fd`: a short write goes on from where it stopped, an
// interrupted one (EINTR) is tried again. Returns 0, or the error that stopped it; a write
// that takes no byte is a full disk (ENOSPC), never tried again. The bytes before a failure
// may have been written.
int WriteAll(int fd, std::string_view bytes, WriteCall write = ::write) noexcept;

} // namespace calverdon
