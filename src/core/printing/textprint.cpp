#include "core/printing/textprint.h"

#include "core/files/filebytes.h"
#include "core/files/filenames.h"
#include "core/printing/printjob.h"
#include "core/program/globals.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>

namespace calverdon {
namespace {

// A line of millions of characters (a document replaced by a huge or a binary file since the
// viewer showed it) would be read without a look at the windows for seconds, and kept whole
// in memory twice over. While a line is read, events run after every kLookBytes of it; only
// its first kKeptBytes are kept, far more than the widest paper shows of a line.
constexpr std::size_t kLookBytes = std::size_t{256} << 10;
constexpr std::size_t kKeptBytes = std::size_t{64} << 10;

// Reads a text file line by line; a line ends at CR LF, LF or CR, and a last line without
// an ending still counts.
class LineReader {
public:
    explicit LineReader(const std::string& path)
        : in_(path, std::ios::binary)
        , path_(path)
    {
        if (!in_)
            throw std::runtime_error(DescribeFileError(path, errno));
    }

    // False at the end of the file. `look` runs after every kLookBytes of a long line; when
    // it answers false, the line is given back as far as it was read.
    bool Next(std::string& line, const std::function<bool()>& look)
    {
        line.clear();
        std::streambuf* buffer = in_.rdbuf();
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            CheckRead();
            return false;
        }
        std::size_t read = 0;
        for (; c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
            if (c == '\n')
                return true;
            if (c == '\r') {
                if (buffer->sgetc() == '\n')
                    buffer->sbumpc();
                return true;
            }
            if (line.size() < kKeptBytes)
                line += static_cast<char>(c);
            if (++read % kLookBytes == 0 && !look())
                return true;
        }
        CheckRead();
        return true;
    }

private:
    void CheckRead()
    {
        if (in_.bad())
            throw std::runtime_error(path_ + ": the file could not be read.");
    }

    std::ifstream in_;
    std::string path_;
};

} // namespace

void PrintTextFileJob(const std::string& path, Printer& printer, JobWait& wait)
{
    if (!IsReadableDocument(path)) {
        struct stat entry {};
        if (::stat(path.c_str(), &entry) != 0)
            throw std::runtime_error(DescribeFileError(path, errno));
        throw std::runtime_error(path + " is not an ordinary file.");
    }

    PrintJob job(printer, wait);
    job.ShowWait(PrintingPageLabel(1));
    job.Setup(PrinterSetup::NewPortrait);
    const bool pageNumbers = path != Globals().LicensePath;
    LineReader reader(path);
    const auto look = [&] {
        wait.ProcessEvents();
        return !job.StopRequested();
    };
    std::string line;
    while (reader.Next(line, look)) {
        if (job.StopRequested()) {
            job.Cancel();
            return;
        }
        if (job.CheckPageBreak(pageNumbers))
            wait.SetLabel(PrintingPageLabel(printer.Page()));
        printer.PrintLine(line);
        wait.ProcessEvents();
        if (job.StopRequested()) {
            job.Cancel();
            return;
        }
    }
    job.Finish();
}

std::optional<Message> PrintTextFile(const std::string& path, Printer& printer, JobWait& wait)
{
    if (!IsReadableDocument(path))
        return WarningMessage("The file " + path + " was not found.", "File not found!");
    try {
        PrintTextFileJob(path, printer, wait);
        return std::nullopt;
    } catch (const NoPrinterError& failure) {
        // The one failure whose description helps: where the pages can go instead.
        return WarningMessage(std::string("Error printing file. ") + failure.what(), "Error!");
    } catch (const std::exception&) {
        return WarningMessage("Error printing file.", "Error!");
    }
}

} // namespace calverdon
