#include "core/tvm/caselog.h"

#include "core/files/filebytes.h"
#include "core/files/filedescriptor.h"
#include "core/format/numeric_entry.h"
#include "core/program/casefolder.h"

#include <cerrno>
#include <exception>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calverdon {

std::string CaseLines(int number, const ShownResult& result)
{
    const ResultTexts& t = result.texts;
    std::string lines;
    lines.reserve(320);
    auto line = [&lines](std::string_view label, std::string_view value) {
        lines.append(label).append(value).append("\r\n");
    };
    line(" ", "");
    // The number is written as a numeric item: a blank for its sign, the digits, a blank.
    lines.append("Case  ").append(std::to_string(number)).append(" \r\n");
    line("Present Value:    ", t.PV);
    line("Future Value:     ", t.FV);
    line("Payment/Deposit:  ", t.PMT);
    line("Periods:          ", t.Periods);
    line("Periods/Year:     ", t.Peryr);
    line("Interest Rate:    ", t.InterestRate);
    line("Payment/Deposit Timing: ", result.beginMode ? "Begin" : "End");
    line("Total Interest Compounded: ", t.TotalInterest);
    return lines;
}

bool IsNewResult(std::int16_t caseCount, const ShownResult& now, const ShownResult& last)
{
    return caseCount == 0 || now.texts != last.texts || now.beginMode != last.beginMode;
}

void AppendToCaseLog(const std::string& path, std::string_view bytes)
{
    // O_NONBLOCK keeps a fifo planted at the name from hanging the open; anything that is
    // not a regular file is refused before a byte is written.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
    if (!file.IsOpen())
        ThrowFileError(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        ThrowFileError(path, errno);
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(path + " is not an ordinary file.");

    // A case is written whole or not at all: a write cut short (a full disk) or a failure
    // the system reports only at the close (a network file system) cuts the file back to
    // its length before the case. A second descriptor outlives the close for that.
    const off_t before = status.st_size;
    FileDescriptor undo(::dup(file.get()));
    try {
        if (const int error = WriteAll(file.get(), bytes); error != 0)
            ThrowFileError(path, error);
        if (const int error = file.Close(); error != 0)
            ThrowFileError(path, error);
    } catch (const std::exception&) {
        if (undo.IsOpen() && ::ftruncate(undo.get(), before) != 0) {
            // The fragment stays; the failure that left it is the one to report.
        }
        throw;
    }
}

bool RecordCase(const std::string& caseFilePath, std::int16_t& caseCount, const ShownResult& now,
                const ShownResult& last, const std::string& sessionFolder)
{
    if (TrimBlanks(caseFilePath).empty() || !IsNewResult(caseCount, now, last))
        return false;
    if (caseCount == std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("Overflow: the case log cannot number more than 32767 cases in one run.");
    ++caseCount;
    if (!sessionFolder.empty())
        MakePrivateFolder(sessionFolder);
    AppendToCaseLog(caseFilePath, CaseLines(caseCount, now));
    return true;
}

} // namespace calverdon
