#include "core/schedule/report.h"

#include "core/format/quickfields.h"
#include "core/tvm/vectorstate.h"

#include <cstring>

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

// Writes the line of row `index` at `out`, which has RowLineRoom bytes; returns its end. The
// fields are written inline, one after the other: a report of millions of lines spends its
// time here.
char* PutRowLine(char* out, const ScheduleRows& rows, std::size_t index, const ReportWidths& widths)
{
    const QuickFields fields(rows.Writer());
    const PeriodAmounts a = rows.Amounts(index);
    out = fields.CountField(out, index + 1, widths[0]);
    out = fields.StandardField(out, a.StartBalance, widths[1]);
    out = fields.StandardField(out, a.Payment, widths[2]);
    out = fields.StandardField(out, a.Interest, widths[3]);
    out = fields.StandardField(out, a.EndBalance, widths[4]);
    return fields.StandardField(out, a.TotalInterest, widths[5]);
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
    // The arithmetic of every amount runs slower in the register state Qt's drawing leaves
    // (the bar before the save, and at its steps): it is cleared before the rows and after
    // each step.
    LeaveWideVectorState();
    for (std::size_t i = 0; i < rows; ++i) {
        char* p = table.PutLine(out.Room(room), i, widths);
        std::memcpy(p, kLineEnd.data(), kLineEnd.size());
        out.Done(p + kLineEnd.size());
        if (steps.RowsWritten(i + 1)) [[unlikely]]
            LeaveWideVectorState();
    }
    for (const std::string& line : closing)
        out.Line(line, kLineEnd);
}

} // namespace calverdon
