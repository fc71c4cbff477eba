#include "core/schedule/csv.h"

#include "core/files/safesave.h"
#include "core/files/savebuffer.h"
#include "core/schedule/schedule.h"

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

void WriteCsv(const std::string& path, const PlainTable& table, const ReportProgress& progress)
{
    const auto gridRows = static_cast<long long>(table.RowCount()) + 1;
    const long long step = SaveProgressStep(gridRows);
    const std::size_t room = table.RowRoom() + kLineEnd.size();

    SafeSave file(path);
    SaveBuffer buffer(file);
    buffer.Line(CsvHeaderLine(table), kLineEnd);
    for (long long i = 1; i < gridRows; ++i) {
        char* p = table.PutRow(buffer.Room(room), static_cast<std::size_t>(i - 1), ',');
        *p++ = kLineEnd[0];
        *p++ = kLineEnd[1];
        buffer.Done(p);
        if (i % step == 0 && progress)
            progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(gridRows)));
    }
    buffer.Flush();
    file.Commit(FullWhileFlushing(progress));
}

} // namespace calverdon
