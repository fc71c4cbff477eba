#pragma once
// The document viewer's Find: a text searched for in a document, forward or backward from
// where the reader is, going on from the other end when this end holds no match, with
// letters that differ only in case taken as the same.

#include <cstddef>
#include <optional>
#include <string_view>

namespace calverdon {

// A match: where it starts and how long it is (in UTF-16 code units, the text's own), and
// whether the search went past the end (or, backward, the start) of the document to find it.
struct TextMatch {
    std::size_t start = 0;
    std::size_t length = 0;
    bool wrapped = false;

    bool operator==(const TextMatch&) const = default;
};

// The first match of `what` that starts at `from` or after it; else, wrapped, the first match
// in the text. None when the text holds no match or `what` is empty.
std::optional<TextMatch> FindNext(std::u16string_view text, std::u16string_view what, std::size_t from);

// The last match of `what` that starts before `before`; else, wrapped, the last match in the
// text. None when the text holds no match or `what` is empty.
std::optional<TextMatch> FindPrevious(std::u16string_view text, std::u16string_view what, std::size_t before);

// The case rule of Find: the small letter of a capital Latin, Greek or Cyrillic letter (the
// letters of the documents' languages and of the Windows and ISO 8859 code pages), else the
// character itself. One character maps to one: "ß" is not "SS".
char16_t FoldCase(char16_t c);

} // namespace calverdon
