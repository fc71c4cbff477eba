#include "core/tvm/caselog.h"

#include "core/files/filebytes.h"
#include "core/files/filedescriptor.h"
#include "core/files/filenames.h"
#include "core/files/sessionfolder.h"
#include "core/format/numeric_entry.h"

#include <cerrno>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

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

namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// This run's log at `g.CaseFilePath` opened for appending: the file it made there, or a new
// one when it has none (the first case, or its file is gone). None when the name belongs to
// something else: another run's log, or whatever else was planted there. O_EXCL makes the
// creation the test, so that two copies that drew the same name cannot both take it; a
// link, a folder or a fifo at the name is never opened. `entry` is then the status of the
// file opened.
FileDescriptor OpenOwnLog(AppGlobals& g, struct stat& entry)
{
    const std::string& path = g.CaseFilePath;
    if (::lstat(path.c_str(), &entry) == 0) {
        if (g.CaseFileMade == FileIdentity{} || IdentityOf(entry) != g.CaseFileMade)
            return {};
        FileDescriptor file(::open(path.c_str(), kAppendFlags));
        if (!file.IsOpen())
            ThrowFileError(path, errno);
        if (::fstat(file.get(), &entry) != 0)
            ThrowFileError(path, errno);
        return IdentityOf(entry) == g.CaseFileMade ? std::move(file) : FileDescriptor();
    }
    if (errno != ENOENT)
        ThrowFileError(path, errno);

    FileDescriptor file(::open(path.c_str(), kAppendFlags | O_CREAT | O_EXCL, 0600));
    if (!file.IsOpen()) {
        if (errno == EEXIST)
            return {};
        ThrowFileError(path, errno);
    }
    if (::fstat(file.get(), &entry) != 0)
        ThrowFileError(path, errno);
    FileDescriptor kept(::dup(file.get()));
    if (!kept.IsOpen()) {
        const int error = errno;
        ::unlink(path.c_str()); // not kept, so not this run's: nobody would remove it
        ThrowFileError(path, error);
    }
    g.CaseFileKept = std::make_shared<const FileDescriptor>(std::move(kept));
    g.CaseFileMade = IdentityOf(entry);
    return file;
}

// Appends `bytes` to this run's log, drawing other names while its name is another's.
void AppendToOwnLog(AppGlobals& g, std::string_view bytes)
{
    struct stat status {};
    FileDescriptor file = OpenOwnLog(g, status);
    for (int draw = 0; !file.IsOpen() && draw < kCaseLogDraws; ++draw) {
        DrawAnotherCaseLogName(g);
        file = OpenOwnLog(g, status);
    }
    const std::string& path = g.CaseFilePath;
    if (!file.IsOpen())
        ThrowFileError(path, EEXIST);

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

} // namespace

bool RecordCase(AppGlobals& g, const ShownResult& now, const ShownResult& last)
{
    if (TrimBlanks(g.CaseFilePath).empty() || !IsNewResult(g.CaseCount, now, last))
        return false;
    if (g.CaseCount == std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("Overflow: the case log cannot number more than 32767 cases in one run.");
    ++g.CaseCount;
    if (!g.SessionCaseFolder.empty())
        MakePrivateFolder(g.SessionCaseFolder);
    AppendToOwnLog(g, CaseLines(g.CaseCount, now));
    return true;
}

} // namespace calverdon
