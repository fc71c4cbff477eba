/*
 * Reads and writes whole files through POSIX calls, turning a failed call into an exception that
 * carries the system's text. FileDescriptor owns each opened descriptor, so a throw midway still
 * closes it. On success Close is called explicitly, because the destructor discards the result of
 * close.
 */
#include "documents/filebytes.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calverdon {
namespace {

[[noreturn]] void ThrowFileError(const std::string& path, int error)
{
    throw std::runtime_error(DescribeFileError(path, error));
}

} // namespace

FileDescriptor::FileDescriptor(int fd)
    : fd_(fd)
{
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileDescriptor::Close(const std::string& path)
{
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number again when this
    // throws.
    fd_ = -1;
    // EIO or a full disk on a network file system show up here; EINTR still closes the
    // descriptor on Linux.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowFileError(path, errno);
}

std::string DescribeFileError(const std::string& path, int error)
{
    // ELOOP can also come from links earlier in the path, so the entry itself is looked at before
    // it is called a link.
    if (error == ELOOP) {
        struct stat entry{};
        if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
            return path + " is a symbolic link, not a regular file.";
    }
    return path + ": " + std::system_category().message(error) + ".";
}

void WriteAllBytes(int fd, std::string_view bytes, const std::string& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(path, errno);
        }
        // After a short write the loop goes on with the rest: 4 of 10 bytes written leaves 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ReadFileBytes(const std::string& path)
{
    // O_NONBLOCK: a fifo put at the name must not hang the program; it is refused below.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        ThrowFileError(path, errno);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0)
        ThrowFileError(path, errno);
    // Opening a directory for reading succeeds, so the type is checked on the descriptor already
    // open, which also rules out a swap of the name in between.
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(path + " is not a regular file.");

    std::string content;
    // The size only saves reallocations; the loop reads until end of file, so a file that grows or
    // reports size 0 is still read through.
    if (status.st_size > 0)
        content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(path, errno);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    file.Close(path);
    return content;
}

void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (file.get() < 0)
        ThrowFileError(path, errno);
    WriteAllBytes(file.get(), bytes, path);
    file.Close(path);
}

void CopyFileBytes(const std::string& source, const std::string& target)
{
    const std::string content = ReadFileBytes(source);
    WriteFileBytes(target, content);
}

} // namespace calverdon
