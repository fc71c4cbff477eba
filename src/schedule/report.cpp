#include "schedule/report.h"

#include "documents/safesave.h"

#include <cstring>

namespace calverdon {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines are gathered into a buffer of this size, small enough to stay in the processor's
// cache while the system copies it out.
constexpr std::size_t kWriteChunk = 128 * 1024;

// Bytes a line of these cells needs at most (a field is its width or its text).
std::size_t LineRoom(const ReportCells& cells, const ReportWidths& widths)
{
    std::size_t room = 0;
    for (std::size_t k = 0; k < kScheduleColumns; ++k)
        room += widths[k] + cells[k].size();
    return room;
}

// Room a line needs beyond LineRoom when written with whole-word copies.
constexpr std::size_t kCopySlack = 32;

// Writes the line at `out`, which has LineRoom bytes; returns its end. With `ascii` every
// byte of the cells is known to be one character. With `wordCopies` the cells may be read
// and `out` written up to kCopySlack bytes beyond their ends, so that short texts and
// blanks are copied in whole words.
template <bool wordCopies>
char* PutReportLine(char* out, const ReportCells& cells, const ReportWidths& widths, bool ascii)
{
    static constexpr char kBlanks[kCopySlack + 1] = "                                ";
    for (std::size_t k = 0; k < kScheduleColumns; ++k) {
        const std::string_view cell = cells[k];
        const std::size_t characters = ascii ? cell.size() : TextLength(cell);
        const std::size_t pad = characters < widths[k] ? widths[k] - characters : 0;
        if (wordCopies && pad <= kCopySlack)
            std::memcpy(out, kBlanks, kCopySlack);
        else
            std::memset(out, ' ', pad);
        out += pad;
        if (wordCopies && cell.size() <= kCopySlack)
            std::memcpy(out, cell.data(), kCopySlack);
        else if (!cell.empty())
            std::memcpy(out, cell.data(), cell.size());
        out += cell.size();
    }
    return out;
}

// The report's bytes, gathered and written out in chunks.
class ReportBuffer {
public:
    explicit ReportBuffer(SafeSave& file)
        : file_(file)
        , bytes_(2 * kWriteChunk, '\0')
    {
    }

    // Room for `size` more bytes.
    char* Room(std::size_t size)
    {
        if (fill_ + size > bytes_.size()) {
            Flush();
            if (size > bytes_.size())
                bytes_.resize(size);
        }
        return bytes_.data() + fill_;
    }
    // The bytes up to `end` are written.
    void Done(char* end)
    {
        fill_ = static_cast<std::size_t>(end - bytes_.data());
        if (fill_ >= kWriteChunk)
            Flush();
    }
    void Line(std::string_view text)
    {
        char* p = Room(text.size() + kLineEnd.size());
        std::memcpy(p, text.data(), text.size());
        std::memcpy(p + text.size(), kLineEnd.data(), kLineEnd.size());
        Done(p + text.size() + kLineEnd.size());
    }
    // A line of cells that may be read kCopySlack bytes past their ends.
    void Line(const ReportCells& cells, bool ascii)
    {
        char* p = PutReportLine<true>(Room(LineRoom(cells, kFileWidths) + kCopySlack), cells, kFileWidths, ascii);
        std::memcpy(p, kLineEnd.data(), kLineEnd.size());
        Done(p + kLineEnd.size());
    }
    void Flush()
    {
        file_.Write(std::string_view(bytes_.data(), fill_));
        fill_ = 0;
    }

private:
    SafeSave& file_;
    std::string bytes_;
    std::size_t fill_ = 0;
};

} // namespace

void AppendReportLine(std::string& out, const ReportCells& cells, const ReportWidths& widths)
{
    const std::size_t start = out.size();
    out.resize(start + LineRoom(cells, widths));
    char* const end = PutReportLine<false>(out.data() + start, cells, widths, false);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string ReportLine(const ReportCells& cells, const ReportWidths& widths)
{
    std::string line;
    AppendReportLine(line, cells, widths);
    return line;
}

std::array<std::string, 4> ReportClosingLines(double peryr, double interestRate, bool beginMode,
                                              const NumberLocale& locale)
{
    return {" ", " Periods/Year:  " + FormatStandard(peryr, locale),
            " Interest Rate: " + FormatRate(interestRate, locale) + "%",
            beginMode ? " Payment/Deposit Timing: Begin" : " Payment/Deposit Timing: End"};
}

void WriteScheduleReport(const std::string& path, const ScheduleRows& rows, const ScheduleTerms& terms,
                         const NumberLocale& locale, const ReportProgress& progress)
{
    const auto gridRows = static_cast<long long>(rows.size()) + 1;
    const long long step = SaveProgressStep(gridRows);
    // Formatted before the file is opened: a value that cannot be shown leaves no file.
    const std::array<std::string, 4> closing = ReportClosingLines(terms.Peryr, terms.InterestRate, terms.BeginMode,
                                                                  locale);

    SafeSave file(path);
    ReportBuffer buffer(file);
    buffer.Line(ReportLine(kHeadingLine1, kFileWidths));
    buffer.Line(ReportLine(kHeadingLine2, kFileWidths));
    buffer.Line(" ");
    const bool ascii = rows.IsAscii();
    for (long long i = 1; i < gridRows; ++i) {
        buffer.Line(rows.Cells(static_cast<std::size_t>(i - 1)), ascii);
        if (i % step == 0 && progress)
            progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(gridRows)));
    }
    for (const std::string& line : closing)
        buffer.Line(line);
    buffer.Flush();
    if (progress)
        progress(1.0F);
    file.Commit();
}

} // namespace calverdon
