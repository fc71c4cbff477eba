/*
 * Owns, moves and closes a descriptor and writes whole buffers to it; Release empties the owner
 * before the number is closed or passed on, so the destructor cannot close it twice.
 */
#include "core/files/filedescriptor.h"

#include <cerrno>

namespace calverdon {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // A self-move would otherwise close the descriptor and leave the owner with -1.
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() noexcept
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int FileDescriptor::Close() noexcept
{
    if (fd_ < 0)
        return 0;
    return ::close(Release()) == 0 || errno == EINTR ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes, WriteCall write) noexcept
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Nothing taken and no error: trying again would loop for ever.
        if (written == 0)
            return ENOSPC;
        // With 10 bytes left and 4 taken, the next call gets the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace calverdon
