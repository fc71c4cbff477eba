/*
 * Gives tests whole-file reads and writes, folder listings and a way to save one file of each
 * kind. SaveAs builds a small schedule, picks the writer by type name and turns an exception into
 * its text. RuntimeFolder swaps an environment variable on construction and puts it back on
 * destruction, so its effect covers the whole process while it lives.
 */
#include "support/files.h"

#include "core/files/filebytes.h"
#include "core/files/saveprogress.h"
#include "core/printing/gridprint.h"
#include "core/program/globals.h"
#include "core/schedule/csv.h"
#include "core/schedule/report.h"
#include "support/printing/recording_printer.h"
#include "ui/detail/chartpicture.h"
#include "ui/printing/qtprinter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include <fcntl.h>

namespace calverdon::test {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteOwnCaseLog(const std::string& bytes)
{
    AppGlobals& g = Globals();
    // The file has to be written first, since the descriptor and the identity below are both taken
    // from what lies at that path.
    WriteBytes(g.CaseFilePath, bytes);
    g.CaseFileKept = std::make_shared<const FileDescriptor>(::open(g.CaseFilePath.c_str(), O_RDONLY | O_CLOEXEC));
    g.CaseFileMade = IdentityOf(g.CaseFilePath);
}

std::string Written(const std::function<void(SaveBuffer& out)>& write)
{
    std::string bytes;
    SaveBuffer buffer([&bytes](std::string_view piece) { bytes.append(piece); }, 40);
    write(buffer);
    // Hands over the last piece, which may be shorter than the buffer's 40; without it the end of
    // the output would be absent from bytes.
    buffer.Flush();
    return bytes;
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList FolderEntries(const std::string& folder)
{
    return FolderEntries(QString::fromStdString(folder));
}

std::string SaveAs(const std::string& type, const std::string& path, int periods)
{
    ScheduleTerms terms{10000, 0, -10, 6, static_cast<double>(periods), 12, false, 1};
    ScheduleRows rows;
    // Built outside the try block, so only exceptions from the saving itself come back as text.
    BuildScheduleRows(terms, periods, NumberLocale{}, rows);
    try {
        if (type == "report") {
            SaveWithProgress(path, rows.size(), [&](SaveBuffer& out, const SaveSteps&) {
                WriteScheduleReport(out, rows, terms, NumberLocale{});
            });
        } else if (type == "CSV file") {
            SaveWithProgress(path, rows.size(),
                             [&](SaveBuffer& out, const SaveSteps&) { WriteCsv(out, ScheduleTable(rows)); });
        } else if (type == "PDF file") {
            std::vector<std::string> journal;
            // The wait is a recording one, so a PDF save opens no window, and its journal is
            // dropped afterwards.
            RecordingJobWait wait(journal);
            const auto printer = QtPrinter::ToPdf(QString::fromStdString(path));
            PrintGridJob(rows, terms, *printer, wait, NumberLocale{});
        } else if (type == "PNG picture") {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            SavePngPicture(path, picture);
        } else {
            // The document lies apart from the target, whose disk may be full.
            const QTemporaryDir documents;
            // The folder and the source document are removed when this block ends, after the copy
            // is done.
            const std::string document = documents.filePath("document.txt").toStdString();
            std::string lines;
            // Counts from 0 to periods inclusive, so 12 periods give 13 lines of 88 characters
            // plus CR LF: 13 * 90 = 1170 bytes.
            for (int k = 0; k <= periods; ++k)
                lines += std::string(88, 'd') + "\r\n";
            WriteBytes(document, lines);
            CopyFileBytes(document, path);
        }
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return {};
}

RuntimeFolder::RuntimeFolder()
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp")
        + "/runtime-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // the call.
    if (::mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        saved_ = runtime;
        // Tells a variable that was set but empty from one that was not set, so the destructor can
        // restore either state.
        wasSet_ = true;
    }
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder()
{
    if (wasSet_)
        ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    // With an error code a failed removal is reported there instead of thrown; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> RuntimeFolder::Entries() const
{
    std::vector<std::string> entries;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        entries.push_back(std::filesystem::relative(entry.path(), path_, ignored).string());
    // Directory iteration has no fixed order, so sorting makes the list comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace calverdon::test
