#pragma once
// A table's rows as the clipboard takes them: tab-separated text with the header line
// first, in plain numbers (no grouping) with the decimal separator of the table given, so
// that a paste into a spreadsheet of the user's language gives numbers in columns; lines end
// with LF, as text on this system does. Beside it, for the spreadsheets that read it without
// asking how to split the text, the same rows as an HTML table.

#include "core/jobs/jobwait.h"
#include "core/schedule/plaintable.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calverdon {

// Rows first to first + count - 1.
struct RowSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows of `spans`, which may overlap or touch and come in any order, as spans in row
// order that neither overlap nor touch; empty spans are dropped.
std::vector<RowSpan> MergeRowSpans(std::vector<RowSpan> spans);

// Appends the header line and then the rows of `spans` to `out`, in the order given.
// With step > 0 calls `atStep` after every `step` rows and stops, returning false, when it
// answers false. Returns true when every row was appended.
bool AppendTabText(std::string& out, const PlainTable& table, std::span<const RowSpan> spans, std::size_t step = 0,
                   const std::function<bool()>& atStep = {});

// A copy of this many rows or more shows the wait window and can be cancelled.
inline constexpr std::size_t kCopyWaitRows = 100'000;
// While it does, window events run after every this many rows (some milliseconds).
inline constexpr std::size_t kCopyStepRows = 10'000;

// The wait window's line while rows are copied.
inline constexpr std::string_view kCopyingLabel = "Copying Rows....";

// The text of the rows of `spans` (in row order, none overlapping; every row of `table` when
// `spans` is empty), made at once: for a copy shorter than kCopyWaitRows rows.
std::string RowsText(const PlainTable& table, std::span<const RowSpan> spans);

// The rows of `spans` (as RowsText takes them) as an HTML document of one table: a header
// row, then a row per table row, each cell the text of `shown` and, as LibreOffice's own
// attributes, its value from `plain` (the same table in "." decimals) and its number of
// decimals, so that a spreadsheet set to another language than the program's still reads
// every cell as a number. For a copy shorter than kCopyWaitRows rows.
std::string RowsHtml(const PlainTable& shown, const PlainTable& plain, std::span<const RowSpan> spans);

// The same for a long copy: shows "Please Wait" with kCopyingLabel in `wait` and lets events
// run every kCopyStepRows rows; a Cancel there (or Exit) ends it, answers the cancel request
// and gives nullopt. Failures are thrown, the wait window closed.
std::optional<std::string> CopyRowsText(const PlainTable& table, std::span<const RowSpan> spans, JobWait& wait);

// True when copying these rows shows the wait window.
bool CopyShowsWait(const PlainTable& table, std::span<const RowSpan> spans);

} // namespace calverdon
