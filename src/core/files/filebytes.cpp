#include "core/files/filebytes.h"

#include "core/files/filedescriptor.h"
#include "core/files/safesave.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calverdon {

std::string DescribeFileError(const std::string& path, int error)
{
    if (error == ELOOP) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
            return path + " is a symbolic link, not an ordinary file.";
    }
    return path + ": " + std::system_category().message(error) + ".";
}

void ThrowFileError(const std::string& path, int error)
{
    throw std::runtime_error(DescribeFileError(path, error));
}

namespace {

// Opens the file at `path` for reading; only a regular file is read. O_NONBLOCK: a fifo put
// at the name must not hang the program; it is refused here.
FileDescriptor OpenForReading(const std::string& path, struct stat& status)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        ThrowFileError(path, errno);
    if (::fstat(file.get(), &status) != 0)
        ThrowFileError(path, errno);
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(path + " is not an ordinary file.");
    return file;
}

// Reads the next bytes of the file into `buffer`; 0 at its end.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::string& path)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            ThrowFileError(path, errno);
    }
}

} // namespace

std::string ReadDocumentBytes(const std::string& path)
{
    struct stat status {};
    FileDescriptor file = OpenForReading(path, status);
    auto tooLarge = [&path] {
        return std::runtime_error(path + " is too large to show: the viewer shows files of up to 16 MB.");
    };
    if (status.st_size > 0 && static_cast<std::size_t>(status.st_size) > kMaxDocumentBytes)
        throw tooLarge();
    // A file that grew since it was measured is refused as soon as it passes the limit.
    std::string content;
    content.reserve(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
    char buffer[65536];
    while (const std::size_t got = ReadSome(file.get(), buffer, sizeof buffer, path)) {
        content.append(buffer, got);
        if (content.size() > kMaxDocumentBytes)
            throw tooLarge();
    }
    if (const int error = file.Close(); error != 0)
        ThrowFileError(path, error);
    if (CountLines(content) > kMaxDocumentLines)
        throw std::runtime_error(path + " has too many lines to show: the viewer shows files of up to 500,000 lines.");
    return content;
}

std::size_t CountLines(std::string_view text)
{
    std::size_t lines = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n')))
            ++lines;
    }
    const bool unended = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return lines + (unended ? 1 : 0);
}

void CopyFileBytes(const std::string& source, const std::string& target)
{
    struct stat status {};
    FileDescriptor file = OpenForReading(source, status);
    // The copy is saved as every file is: the old target survives any failure. Copying a
    // file onto itself reads the old content while the new one is written beside it.
    SafeSave copy(target);
    std::string buffer(1 << 20, '\0');
    while (const std::size_t got = ReadSome(file.get(), buffer.data(), buffer.size(), source))
        copy.Write(std::string_view(buffer.data(), got));
    if (const int error = file.Close(); error != 0)
        ThrowFileError(source, error);
    copy.Commit();
}

} // namespace calverdon
