#include "core/documents/textsearch.h"

#include <algorithm>
#include <string>
#include <utility>

namespace calverdon {
namespace {

// `what` is folded once, the document's characters as they are compared.
bool SameLetter(char16_t inText, char16_t folded)
{
    return FoldCase(inText) == folded;
}

std::u16string Folded(std::u16string_view what)
{
    std::u16string folded(what);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

// Where `folded` occurs first from `first` on, or npos.
std::size_t SearchForward(std::u16string_view text, const std::u16string& folded, std::size_t first)
{
    const auto end = text.end();
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(first), end, folded.begin(), folded.end(),
                                   SameLetter);
    return found == end ? std::u16string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// Where `folded` last starts before `before`, or npos.
std::size_t SearchBackward(std::u16string_view text, const std::u16string& folded, std::size_t before)
{
    if (before == 0)
        return std::u16string_view::npos;
    // A match starting at before - 1 ends at before - 1 + its length.
    const std::size_t last = std::min(text.size(), before - 1 + folded.size());
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(last);
    const auto found = std::find_end(text.begin(), end, folded.begin(), folded.end(), SameLetter);
    return found == end ? std::u16string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// A search from `at`, then from the other end, `wrapAt`.
template <typename Search>
std::optional<TextMatch> Find(std::u16string_view text, std::u16string_view what, std::size_t at, std::size_t wrapAt,
                              Search search)
{
    if (what.empty() || what.size() > text.size())
        return std::nullopt;
    const std::u16string folded = Folded(what);
    for (const auto& [from, wrapped] : {std::pair{at, false}, std::pair{wrapAt, true}}) {
        const std::size_t start = search(text, folded, from);
        if (start != std::u16string_view::npos)
            return TextMatch{start, what.size(), wrapped};
    }
    return std::nullopt;
}

} // namespace

char16_t FoldCase(char16_t c)
{
    const auto plus = [c](int offset) { return static_cast<char16_t>(c + offset); };
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? plus(0x20) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals, not the multiplication sign
        return plus(0x20);
    if (c >= 0x100 && c <= 0x17F) { // Latin Extended-A: pairs of a capital and its small letter
        if (c == 0x130) // capital I with dot
            return u'i';
        if (c == 0x178) // capital Y with diaeresis, whose small letter is in Latin-1
            return 0xFF;
        if (c == 0x17F) // long s
            return u's';
        const bool evenCapitals = c < 0x138 || (c >= 0x14A && c < 0x178);
        const bool oddCapitals = (c >= 0x139 && c < 0x149) || (c >= 0x179 && c < 0x17F);
        if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1))
            return plus(1);
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) // Greek capitals
        return plus(0x20);
    if (c == 0x3C2) // final sigma
        return 0x3C3;
    if (c == 0x386) // Greek capitals with tonos
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return plus(0x25);
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return plus(0x3F);
    if (c >= 0x410 && c <= 0x42F) // Cyrillic capitals
        return plus(0x20);
    if (c >= 0x400 && c <= 0x40F)
        return plus(0x50);
    return c;
}

std::optional<TextMatch> FindNext(std::u16string_view text, std::u16string_view what, std::size_t from)
{
    return Find(text, what, std::min(from, text.size()), 0, SearchForward);
}

std::optional<TextMatch> FindPrevious(std::u16string_view text, std::u16string_view what, std::size_t before)
{
    return Find(text, what, std::min(before, text.size()), text.size(), SearchBackward);
}

} // namespace calverdon
