#include "core/schedule/csv.h"

#include "core/tvm/vectorstate.h"

namespace calverdon {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvHeaderLine(const PlainTable& table)
{
    std::string line;
    for (const std::string_view heading : table.Headings()) {
        if (!line.empty())
            line += ',';
        AppendCsvField(line, heading);
    }
    return line;
}

void WriteCsv(SaveBuffer& out, const PlainTable& table, const SaveSteps& steps)
{
    const std::size_t room = table.RowRoom() + kLineEnd.size();
    out.Line(CsvHeaderLine(table), kLineEnd);
    const std::size_t rows = table.RowCount();
    // As the report does: the rows in the register state of plain arithmetic, not in the one
    // Qt's drawing of the bar leaves.
    LeaveWideVectorState();
    for (std::size_t i = 0; i < rows; ++i) {
        char* p = table.PutRow(out.Room(room), i, ',');
        *p++ = kLineEnd[0];
        *p++ = kLineEnd[1];
        out.Done(p);
        if (steps.RowsWritten(i + 1)) [[unlikely]]
            LeaveWideVectorState();
    }
}

} // namespace calverdon
