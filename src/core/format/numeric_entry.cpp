#include "core/format/numeric_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>

namespace calverdon {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::size_t pos, std::string_view token)
{
    return !token.empty() && text.compare(pos, token.size(), token) == 0;
}

// The blanks a locale may group digits with: the space, the no-break space and the narrow
// no-break space (UTF-8). On screen they look alike, so where the locale's separator is one
// of them, each of them is taken.
constexpr std::string_view kBlankSeparators[] = {" ", "\u00a0", "\u202f"};

bool IsBlankSeparator(std::string_view separator)
{
    return std::find(std::begin(kBlankSeparators), std::end(kBlankSeparators), separator) != std::end(kBlankSeparators);
}

// The length of the group separator at `pos`, or 0 when there is none.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t pos, const NumberLocale& locale)
{
    if (locale.group == locale.decimal)
        return 0;
    if (StartsWith(text, pos, locale.group))
        return locale.group.size();
    if (IsBlankSeparator(locale.group))
        for (const std::string_view blank : kBlankSeparators)
            if (StartsWith(text, pos, blank))
                return blank.size();
    return 0;
}

} // namespace

std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

EntryValue ReadNumericEntry(std::string_view entry, const NumberLocale& locale)
{
    const std::string text = TrimBlanks(entry);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Integer digits, grouped or not. `integer` collects them without separators.
    std::string integer;
    std::size_t firstRun = 0;
    bool grouped = false;
    while (pos < text.size() && IsDigit(text[pos]))
        integer += text[pos++];
    firstRun = integer.size();
    std::size_t separator = 0;
    while (firstRun > 0 && (separator = GroupSeparatorAt(text, pos, locale)) > 0) {
        const std::size_t runStart = pos + separator;
        std::size_t runEnd = runStart;
        while (runEnd < text.size() && IsDigit(text[runEnd]))
            ++runEnd;
        if (runEnd - runStart != 3)
            return {};
        integer.append(text, runStart, 3);
        grouped = true;
        pos = runEnd;
    }
    if (grouped && firstRun > 3)
        return {};

    std::string fraction;
    if (StartsWith(text, pos, locale.decimal)) {
        pos += locale.decimal.size();
        while (pos < text.size() && IsDigit(text[pos]))
            fraction += text[pos++];
    }
    if (integer.empty() && fraction.empty())
        return {};

    // Exponent, saturated far beyond the range of a double.
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        if (pos >= text.size() || !IsDigit(text[pos]))
            return {};
        for (; pos < text.size() && IsDigit(text[pos]); ++pos)
            if (exponent < 1000000)
                exponent = exponent * 10 + (text[pos] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return {};

    // The significant digits and the power of ten of the first of them.
    std::string digits = integer + fraction;
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return {EntryKind::Value, 0.0};
    const long magnitude = static_cast<long>(integer.size()) - static_cast<long>(lead) - 1 + exponent;
    if (magnitude > 400)
        return {EntryKind::Overflow, 0.0};
    if (magnitude < -400)
        return {EntryKind::Value, 0.0};

    // Hand a normalised d.ddd…e±x text to the locale-independent standard conversion.
    std::string normal = negative ? "-" : "";
    normal += digits[lead];
    normal += '.';
    normal.append(digits, lead + 1);
    normal += 'e';
    normal += std::to_string(magnitude);
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return magnitude > 0 ? EntryValue{EntryKind::Overflow, 0.0} : EntryValue{EntryKind::Value, 0.0};
    if (result.ec != std::errc() || !std::isfinite(value))
        return {EntryKind::Overflow, 0.0};
    if (value == 0.0)
        value = 0.0; // no negative zero
    return {EntryKind::Value, value};
}

} // namespace calverdon
