/*
 * Wraps a POSIX descriptor: the constructor opens and vets the file, Write sends bytes in order,
 * and Close reports late errors that the destructor would swallow.
 */
#include "schedule/reportfile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace calverdon {

ReportFile::ReportFile(std::string path)
    : path_(std::move(path))
{
    // O_NONBLOCK makes opening a pipe that has no reader fail at once instead of waiting.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        Fail("Cannot create", errno);
    struct stat info {};
    // Kept apart from errno, which the close below may overwrite.
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISREG(info.st_mode) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (error != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error != 0)
            Fail("Cannot create", error);
        throw std::runtime_error(path_ + " is not an ordinary file.");
    }
    fd_ = fd;
}

ReportFile::~ReportFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ReportFile::Write(std::string_view bytes)
{
    // The system may take only part: if 60 of 100 bytes are accepted, the loop goes on with the
    // other 40.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write to", errno);
        }
        // Treated as a full disk; retrying could loop forever.
        if (written == 0)
            Fail("Cannot write to", ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void ReportFile::Close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    // Cleared before closing, so that the destructor cannot close the same number again after a
    // failure.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        Fail("Cannot finish writing", errno);
}

void ReportFile::Fail(const char* what, int error) const
{
    throw std::runtime_error(std::string(what) + " " + path_ + ": " + std::generic_category().message(error) + ".");
}

} // namespace calverdon
