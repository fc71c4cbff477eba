/*
 * Turns table rows into tab-separated text or an HTML table. RowsText, RowsHtml and CopyRowsText
 * replace empty spans by one span over the whole table, reserve room from the row count, then have
 * PutRow write each row. AppendTabText serves both the short and the long text copy; the long one
 * gives it a callback that runs window events and reads the cancel token. Spans must lie within
 * the table, since their row indexes go to PutRow as given.
 */
#include "core/schedule/clipboardtext.h"

#include <algorithm>
#include <string_view>

namespace calverdon {
namespace {

// Adds the counts as they stand, so rows shared by overlapping spans count twice unless
// MergeRowSpans ran first.
std::size_t RowsOf(const PlainTable& table, std::span<const RowSpan> spans)
{
    if (spans.empty())
        return table.RowCount();
    std::size_t rows = 0;
    for (const RowSpan& span : spans)
        rows += span.count;
    return rows;
}

// An empty text with room for the lines of `rows` rows. The lines of plain numbers are
// seldom longer than 100 bytes; more room is made as needed.
std::string TextRoom(std::size_t rows)
{
    std::string text;
    // 1,000 rows reserve 64,256 bytes. The cap holds the first request near 640 MB however long
    // the table is.
    text.reserve(std::min<std::size_t>(rows, 10'000'000) * 64 + 256);
    return text;
}

void AppendHtmlText(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The next field of a row's tab-separated fields at `at`, and `at` moved past its tab.
std::string_view NextField(std::string_view& at)
{
    const std::size_t tab = at.find('\t');
    const std::string_view field = at.substr(0, tab);
    // After the last field `at` becomes empty, which is what ends the cell loop in RowsHtml.
    at = tab == std::string_view::npos ? std::string_view() : at.substr(tab + 1);
    return field;
}

} // namespace

std::vector<RowSpan> MergeRowSpans(std::vector<RowSpan> spans)
{
    std::erase_if(spans, [](const RowSpan& span) { return span.count == 0; });
    std::sort(spans.begin(), spans.end(), [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
    std::vector<RowSpan> merged;
    for (const RowSpan& span : spans) {
        // With the spans sorted by first row, comparing with the last merged one is enough. The <=
        // also joins spans that touch: {0,3} and {3,2} become {0,5}.
        if (!merged.empty() && span.first <= merged.back().first + merged.back().count) {
            RowSpan& last = merged.back();
            // The larger end is kept, so {0,10} followed by {2,3} stays {0,10}.
            last.count = std::max(last.first + last.count, span.first + span.count) - last.first;
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

bool AppendTabText(std::string& out, const PlainTable& table, std::span<const RowSpan> spans, std::size_t step,
                   const std::function<bool()>& atStep)
{
    for (const std::string_view heading : table.Headings()) {
        out += heading;
        out += '\t';
    }
    // The tab after the last heading becomes the line end. Without headings, back() would hit the
    // caller's own text or an empty string.
    if (!table.Headings().empty())
        out.back() = '\n';

    // Each line is made in a buffer of the room a line may need, and only its bytes are added.
    std::string line(table.RowRoom() + 1, '\0');
    std::size_t done = 0;
    for (const RowSpan& span : spans) {
        for (std::size_t index = span.first; index < span.first + span.count; ++index) {
            char* end = table.PutRow(line.data(), index, '\t');
            *end++ = '\n';
            out.append(line.data(), static_cast<std::size_t>(end - line.data()));
            // `done` runs on across spans, so steps fall at even distances whatever the spans are.
            // Testing step > 0 first keeps the default of 0 out of the division.
            if (step > 0 && ++done % step == 0 && atStep && !atStep())
                return false;
        }
    }
    return true;
}

bool CopyShowsWait(const PlainTable& table, std::span<const RowSpan> spans)
{
    // Exactly 100,000 rows already shows the window.
    return RowsOf(table, spans) >= kCopyWaitRows;
}

std::string RowsText(const PlainTable& table, std::span<const RowSpan> spans)
{
    // Declared outside the if because `spans` may point to it until the function returns.
    const RowSpan everything{0, table.RowCount()};
    if (spans.empty())
        spans = std::span<const RowSpan>(&everything, 1);
    std::string text = TextRoom(RowsOf(table, spans));
    AppendTabText(text, table, spans);
    return text;
}

std::string RowsHtml(const PlainTable& shown, const PlainTable& plain, std::span<const RowSpan> spans)
{
    const RowSpan everything{0, shown.RowCount()};
    if (spans.empty())
        spans = std::span<const RowSpan>(&everything, 1);
    // Four times the room of plain text, for the tags and attributes around each cell.
    std::string html = TextRoom(4 * RowsOf(shown, spans));
    html += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n<tr>";
    for (const std::string_view heading : shown.Headings()) {
        html += "<th>";
        AppendHtmlText(html, heading);
        html += "</th>";
    }
    html += "</tr>\n";
    std::string shownLine(shown.RowRoom() + 1, '\0');
    std::string plainLine(plain.RowRoom() + 1, '\0');
    for (const RowSpan& span : spans) {
        for (std::size_t index = span.first; index < span.first + span.count; ++index) {
            std::string_view shownFields(
                shownLine.data(),
                static_cast<std::size_t>(shown.PutRow(shownLine.data(), index, '\t') - shownLine.data()));
            std::string_view plainFields(
                plainLine.data(),
                static_cast<std::size_t>(plain.PutRow(plainLine.data(), index, '\t') - plainLine.data()));
            html += "<tr>";
            while (!shownFields.empty()) {
                // Both lines are split in step, so `shown` and `plain` must have the same columns
                // in the same order.
                const std::string_view value = NextField(plainFields);
                // The value in the language LibreOffice calls 1033 (English, "." decimals),
                // shown with as many decimals as the text has.
                html += "<td sdval=\"";
                html += value;
                // A value of 1234.50 gets the format 0.00, a period such as 12 gets 0.
                html += value.find('.') == std::string_view::npos ? "\" sdnum=\"1033;0;0\">"
                                                                  : "\" sdnum=\"1033;0;0.00\">";
                AppendHtmlText(html, NextField(shownFields));
                html += "</td>";
            }
            html += "</tr>\n";
        }
    }
    html += "</table>\n</body></html>\n";
    return html;
}

std::optional<std::string> CopyRowsText(const PlainTable& table, std::span<const RowSpan> spans, JobWait& wait)
{
    const RowSpan everything{0, table.RowCount()};
    if (spans.empty())
        spans = std::span<const RowSpan>(&everything, 1);
    std::string text = TextRoom(RowsOf(table, spans));
    // True only while the window is open and Close has not been tried, so the catch block neither
    // closes a window that failed to show nor calls Close twice.
    bool shown = false;
    try {
        wait.SetCaption("Please Wait");
        wait.SetLabel(std::string(kCopyingLabel));
        wait.Show();
        shown = true;
        wait.ProcessEvents();
        CancelToken& token = wait.Token();
        // A copy of 25,000 rows looks for a cancel after rows 10,000 and 20,000, then runs to its
        // end.
        const bool complete = AppendTabText(text, table, spans, kCopyStepRows, [&] {
            wait.ProcessEvents();
            return !token.StopRequested();
        });
        shown = false;
        wait.Close();
        if (!complete) {
            token.Reset();
            return std::nullopt;
        }
        return text;
    } catch (...) {
        if (shown)
            wait.Close();
        throw;
    }
}

} // namespace calverdon
