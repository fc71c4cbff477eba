#include "schedule/report.h"

#include "schedule/reportfile.h"

#include <cstring>

namespace calverdon {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines are gathered into a buffer of this size, small enough to stay in the processor's
// cache while the system copies it out.
constexpr std::size_t kWriteChunk = 128 * 1024;

} // namespace

void AppendReportLine(std::string& out, const ReportCells& cells, const ReportWidths& widths)
{
    std::array<std::size_t, kScheduleColumns> pads{};
    std::size_t length = 0;
    for (std::size_t k = 0; k < kScheduleColumns; ++k) {
        const std::size_t characters = TextLength(cells[k]);
        pads[k] = characters < widths[k] ? widths[k] - characters : 0;
        length += pads[k] + cells[k].size();
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* p = out.data() + start;
    for (std::size_t k = 0; k < kScheduleColumns; ++k) {
        std::memset(p, ' ', pads[k]);
        p += pads[k];
        if (!cells[k].empty())
            std::memcpy(p, cells[k].data(), cells[k].size());
        p += cells[k].size();
    }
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

    ReportFile file(path);
    std::string buffer;
    buffer.reserve(kWriteChunk + 4096);
    auto endLine = [&] {
        buffer += kLineEnd;
        if (buffer.size() >= kWriteChunk) {
            file.Write(buffer);
            buffer.clear();
        }
    };

    AppendReportLine(buffer, kHeadingLine1, kFileWidths);
    endLine();
    AppendReportLine(buffer, kHeadingLine2, kFileWidths);
    endLine();
    buffer += ' ';
    endLine();
    for (long long i = 1; i < gridRows; ++i) {
        AppendReportLine(buffer, rows.Cells(static_cast<std::size_t>(i - 1)), kFileWidths);
        endLine();
        if (i % step == 0 && progress)
            progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(gridRows)));
    }
    for (const std::string& line : closing) {
        buffer += line;
        endLine();
    }
    file.Write(buffer);
    if (progress)
        progress(1.0F);
    file.Close();
}

} // namespace calverdon
