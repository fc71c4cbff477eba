#pragma once
// Whole files read and written as bytes: documents are 8-bit text shown as they are, and a
// copy must keep every byte. Failures throw std::runtime_error whose text names the file and
// gives the system's description ("...: Permission denied.").

#include <string>
#include <string_view>

namespace calverdon {

// "<path>: <the system's text for error>." A link met where it may not be is described as such.
std::string DescribeFileError(const std::string& path, int error);

// An open file descriptor, closed on every path out of the scope that holds it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd);
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

    // Closes it now; throws when the close fails, which can mean written data was lost.
    void Close(const std::string& path);

private:
    int fd_;
};

// Writes every byte to the open descriptor, retrying short and interrupted writes.
void WriteAllBytes(int fd, std::string_view bytes, const std::string& path);

// The whole content of the regular file at `path`.
std::string ReadFileBytes(const std::string& path);

// Creates or replaces the file at `path` with exactly `bytes`.
void WriteFileBytes(const std::string& path, std::string_view bytes);

// Copies the file at `source` to `target`, byte for byte. The source is read whole before the
// target is opened, so copying a file onto itself keeps its content.
void CopyFileBytes(const std::string& source, const std::string& target);

} // namespace calverdon
