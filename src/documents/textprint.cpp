/*
 * Prints a text file line by line through a PrintJob, checking for a page break before each line
 * and handling events after it. PrintTextFileJob reports trouble by exceptions, while
 * PrintTextFile turns standard ones into a warning for the user. A job that is stopped ends
 * quietly, so it gives no message, just like one that succeeds.
 */
#include "documents/textprint.h"

#include "app/filenames.h"
#include "app/globals.h"
#include "documents/filebytes.h"
#include "documents/printcommand.h"
#include "documents/printsetup.h"
#include "documents/printjob.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace calverdon {
namespace {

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

    // Returns false only when nothing is left to read: "a\r\nb" gives "a", "b", then false, and
    // "a\n" gives one line with no empty one after it.
    bool Next(std::string& line)
    {
        line.clear();
        std::streambuf* buffer = in_.rdbuf();
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            CheckRead();
            return false;
        }
        for (; c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
            if (c == '\n')
                return true;
            if (c == '\r') {
                // sgetc only looks ahead, so after a lone CR the next line keeps its first
                // character.
                if (buffer->sgetc() == '\n')
                    buffer->sbumpc();
                return true;
            }
            line += static_cast<char>(c);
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

void PrintTextFileJob(const std::string& path, Printer& printer, PrintWait& wait)
{
    if (!IsReadableDocument(path)) {
        struct stat entry{};
        if (::stat(path.c_str(), &entry) != 0)
            throw std::runtime_error(DescribeFileError(path, errno));
        throw std::runtime_error(path + " is not an ordinary file.");
    }

    PrintJob job(printer, wait);
    try {
        job.ShowWait(PrintingPageLabel(1));
        job.Setup("PORTRAIT");
        const bool pageNumbers = path != Globals().LicensePath;
        LineReader reader(path);
        std::string line;
        while (reader.Next(line)) {
            bool newPage = false;
            // Checked before the line is printed, so a page that fills up exactly at the end of
            // the file starts no further page here.
            CheckPageBreak(printer, pageNumbers, newPage);
            if (newPage)
                wait.SetLabel(PrintingPageLabel(printer.Page()));
            printer.PrintLine(line);
            wait.ProcessEvents();
            // Asked straight after the events, so a stop requested in them takes effect before the
            // next line.
            if (PrintJob::StopRequested()) {
                job.Cancel();
                return;
            }
        }
        job.Finish();
    } catch (...) {
        // The job is closed as failed before the same exception goes on to the caller.
        job.Fail();
        throw;
    }
}

std::optional<Message> PrintTextFile(const std::string& path, Printer& printer, PrintWait& wait)
{
    if (!IsReadableDocument(path))
        return WarningMessage("The file " + path + " was not found.", "File not found!");
    try {
        PrintTextFileJob(path, printer, wait);
        return std::nullopt;
    } catch (const std::exception&) {
        return WarningMessage("Error printing file.", "Error!");
    }
}

} // namespace calverdon
