#pragma once
// The floors' writer of amounts: plain `+ 0.5` rounding (exact for the benchmarks' amounts,
// which every floor checks by comparing its bytes with the program's), digits two at a time
// from a table, written backwards from the end of the text. It knows nothing of locales,
// ties, huge values or texts too long for their fields: the least the same bytes need. The
// count of digits and the tables of digit pairs and blanks are the program's own, which both
// sides need alike.

#include "core/format/quickfields.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calverdon::bench::floorwriter {

[[gnu::always_inline]] inline void Pair(char* p, unsigned value)
{
    std::memcpy(p, kDigitPairs.data() + 2 * value, 2);
}

// `whole` written to end at `p`, "," between groups of three when grouped; returns its start.
template <bool grouped>
[[gnu::always_inline]] inline char* WholeBefore(char* p, std::uint64_t whole)
{
    while (whole >= 1000) {
        const std::uint64_t next = whole / 1000;
        const auto three = static_cast<unsigned>(whole - next * 1000);
        p -= 2;
        Pair(p, three % 100);
        *--p = static_cast<char>('0' + three / 100);
        if constexpr (grouped)
            *--p = ',';
        whole = next;
    }
    const auto lead = static_cast<unsigned>(whole);
    if (lead >= 100) {
        p -= 2;
        Pair(p, lead % 100);
        *--p = static_cast<char>('0' + lead / 100);
    } else if (lead >= 10) {
        p -= 2;
        Pair(p, lead);
    } else {
        *--p = static_cast<char>('0' + lead);
    }
    return p;
}

template <bool cents>
[[gnu::always_inline]] inline std::uint64_t Units(double value)
{
    return static_cast<std::uint64_t>(std::fabs(value) * (cents ? 100.0 : 1.0) + 0.5);
}

// The text of `units` (cents or whole) written to end at `end`, its sign before it.
template <bool cents, bool grouped>
[[gnu::always_inline]] inline void TextBefore(char* end, std::uint64_t units, bool negative)
{
    char* p = end;
    std::uint64_t whole = units;
    if constexpr (cents) {
        whole = units / 100;
        p -= 2;
        Pair(p, static_cast<unsigned>(units - whole * 100));
        *--p = '.';
    }
    p = WholeBefore<grouped>(p, whole);
    if (negative)
        p[-1] = '-';
}

// A field of fixed width that the text fits: blanks over all of it, then the text from its
// right end. No length is worked out.
template <bool cents>
[[gnu::always_inline]] inline char* FixedField(char* out, double value, std::size_t width)
{
    const std::uint64_t units = Units<cents>(value);
    std::memcpy(out, kBlanks, kBlankRun);
    TextBefore<cents, true>(out + width, units, value < 0.0 && units != 0);
    return out + width;
}

// The period, grouped, right-aligned in `width`, or longer: "1,000,000" overflows the
// report's 7 and pushes the rest of its line right.
[[gnu::always_inline]] inline char* PeriodField(char* out, std::uint64_t period, std::size_t width)
{
    const std::size_t digits = quick::DigitCount(period);
    const std::size_t length = digits + (digits - 1) / 3;
    std::memcpy(out, kBlanks, kBlankRun);
    char* const end = out + (length > width ? length : width);
    WholeBefore<true>(end, period);
    return end;
}

// A text by itself, its length from its digits.
template <bool cents, bool grouped>
[[gnu::always_inline]] inline char* Text(char* out, double value)
{
    const std::uint64_t units = Units<cents>(value);
    const bool negative = value < 0.0 && units != 0;
    const std::size_t digits = quick::DigitCount(cents ? units / 100 : units);
    char* const end = out + (negative ? 1 : 0) + digits + (grouped ? (digits - 1) / 3 : 0) + (cents ? 3 : 0);
    TextBefore<cents, grouped>(end, units, negative);
    return end;
}

} // namespace calverdon::bench::floorwriter
