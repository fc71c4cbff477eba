#pragma once
// A table saved as a CSV file (RFC 4180): UTF-8 without a byte-order mark, every line ended
// by CR LF, the header line of column names first, then one line per row in plain numbers.

#include "core/files/savebuffer.h"
#include "core/files/saveprogress.h"
#include "core/schedule/plaintable.h"

#include <string>
#include <string_view>

namespace calverdon {

// Appends `text` as one field: in double quotes, its quotes doubled, when it holds a comma,
// a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view text);

// The header line of `table`, without its line end.
std::string CsvHeaderLine(const PlainTable& table);

// Writes `table` into `out` as CSV: the header line, then one line per row, moving `steps`
// after every row.
void WriteCsv(SaveBuffer& out, const PlainTable& table, const SaveSteps& steps = {});

} // namespace calverdon
