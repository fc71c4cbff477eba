#pragma once
// A table saved as a CSV file (RFC 4180): UTF-8 without a byte-order mark, every line ended
// by CR LF, the header line of column names first, then one line per row in plain numbers.

#include "core/schedule/plaintable.h"
#include "core/schedule/report.h"

#include <string>
#include <string_view>

namespace calverdon {

// Appends `text` as one field: in double quotes, its quotes doubled, when it holds a comma,
// a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view text);

// The header line of `table`, without its line end.
std::string CsvHeaderLine(const PlainTable& table);

// Writes `table` to `path` as CSV, creating or replacing the file through SafeSave. Calls
// `progress` as the report does: after every SaveProgressStep(rows + 1) rows with (rows
// written) / (rows + 1), and with 1 before the file is put in place (again while the disk
// takes it). Throws
// std::runtime_error describing the failure; the file at `path` is then as it was, and none
// is left where there was none.
void WriteCsv(const std::string& path, const PlainTable& table, const ReportProgress& progress = {});

} // namespace calverdon
