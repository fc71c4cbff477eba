#include "core/schedule/report.h"

#include <cstring>
#include <iterator>

namespace calverdon {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Bytes a line of these cells needs at most (a field is its width or its text).
std::size_t LineRoom(const ReportCells& cells, const ReportWidths& widths)
{
    std::size_t room = 0;
    for (std::size_t k = 0; k < kScheduleColumns; ++k)
        room += widths[k] + cells[k].size();
    return room;
}

// Writes the line at `out`, which has LineRoom bytes; returns its end.
char* PutReportLine(char* out, const ReportCells& cells, const ReportWidths& widths)
{
    for (std::size_t k = 0; k < kScheduleColumns; ++k) {
        const std::string_view cell = cells[k];
        const std::size_t characters = TextLength(cell);
        if (characters < widths[k]) {
            std::memset(out, ' ', widths[k] - characters);
            out += widths[k] - characters;
        }
        if (!cell.empty())
            std::memcpy(out, cell.data(), cell.size());
        out += cell.size();
    }
    return out;
}

// Room the line of a row needs.
std::size_t RowLineRoom(const ScheduleRows& rows, const ReportWidths& widths)
{
    std::size_t room = 0;
    for (const std::size_t width : widths)
        room += width + rows.Writer().Room();
    return room;
}

// Writes the line of row `index` at `out`, which has RowLineRoom bytes; returns its end.
char* PutRowLine(char* out, const ScheduleRows& rows, std::size_t index, const ReportWidths& widths)
{
    const NumberWriter& writer = rows.Writer();
    const PeriodAmounts a = rows.Amounts(index);
    const double amounts[] = {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
    out = writer.CountField(out, static_cast<double>(index + 1), widths[0]);
    return writer.StandardFields(out, amounts, widths.data() + 1, std::size(amounts));
}

} // namespace

std::size_t ScheduleReportTable::LineRoom(const ReportWidths& widths) const
{
    return RowLineRoom(rows_, widths);
}

char* ScheduleReportTable::PutLine(char* out, std::size_t index, const ReportWidths& widths) const
{
    return PutRowLine(out, rows_, index, widths);
}

void AppendTableLine(std::string& out, const ReportTable& table, std::size_t index, const ReportWidths& widths)
{
    const std::size_t start = out.size();
    out.resize(start + table.LineRoom(widths));
    char* const end = table.PutLine(out.data() + start, index, widths);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendReportLine(std::string& out, const ReportCells& cells, const ReportWidths& widths)
{
    const std::size_t start = out.size();
    out.resize(start + LineRoom(cells, widths));
    char* const end = PutReportLine(out.data() + start, cells, widths);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendRowLine(std::string& out, const ScheduleRows& rows, std::size_t index, const ReportWidths& widths)
{
    AppendTableLine(out, ScheduleReportTable(rows), index, widths);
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

void WriteScheduleReport(SaveBuffer& out, const ScheduleRows& rows, const ScheduleTerms& terms,
                         const NumberLocale& locale, const SaveSteps& steps)
{
    WriteReport(out, ScheduleReportTable(rows), terms, locale, steps);
}

void WriteReport(SaveBuffer& out, const ReportTable& table, const ScheduleTerms& terms, const NumberLocale& locale,
                 const SaveSteps& steps)
{
    const std::array<std::string, 4> closing = ReportClosingLines(terms.Peryr, terms.InterestRate, terms.BeginMode,
                                                                  locale);
    const ReportWidths& widths = table.FileWidths();
    out.Line(ReportLine(table.HeadingLine1(), widths), kLineEnd);
    out.Line(ReportLine(table.HeadingLine2(), widths), kLineEnd);
    out.Line(" ", kLineEnd);
    // Room for a line made once for all rows.
    const std::size_t room = table.LineRoom(widths) + kLineEnd.size();
    const std::size_t rows = table.RowCount();
    for (std::size_t i = 0; i < rows; ++i) {
        char* p = table.PutLine(out.Room(room), i, widths);
        std::memcpy(p, kLineEnd.data(), kLineEnd.size());
        out.Done(p + kLineEnd.size());
        steps.RowsWritten(i + 1);
    }
    for (const std::string& line : closing)
        out.Line(line, kLineEnd);
}

} // namespace calverdon
