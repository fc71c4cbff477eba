#pragma once
// A text file written from start to end, created or replaced, with failures thrown as
// std::runtime_error whose text names the file and the system's reason.

#include <string>
#include <string_view>

namespace calverdon {

class ReportFile {
public:
    // Creates or replaces the file. Only an ordinary file is written: a folder, a device or
    // a pipe at `path` is refused (a pipe without a reader would block the program).
    explicit ReportFile(std::string path);
    ~ReportFile(); // closes the file if still open, ignoring failures
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Writes all of `bytes`.
    void Write(std::string_view bytes);

    // Closes the file; the system may report a write failure only now.
    void Close();

private:
    [[noreturn]] void Fail(const char* what, int error) const;

    std::string path_;
    int fd_ = -1;
};

} // namespace calverdon
