#pragma once
// The "Standard" and count texts where millions of them are written one after the other (the
// report and CSV files of a long schedule): inline, for the usual case of separators of one
// byte each and a text that fits its field, and handed to NumberWriter in every other case.
// Their bytes are NumberWriter's, on every value.

#include "core/format/formats.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace calverdon {

// "00" to "99": two digits are written with one copy.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; ++k) {
        pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
        pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();

// Blanks are put in runs of this many with one copy, the buffer having room for them.
inline constexpr std::size_t kBlankRun = 32;
inline constexpr char kBlanks[kBlankRun + 1] = "                                ";

// The quick rounding, for values whose scaled magnitude fits a 64-bit integer exactly, when
// value x 10^decimals is not close to a tie: then the shortest decimal text of the value
// (within half a unit in the last place of it) lies on the same side of the tie as the value
// itself, and rounding the binary value gives the same digits. Sets `units` to the rounded
// magnitude in units of 10^-decimals. Close to a tie, for large values, infinities and NaN it
// declines, and the exact way does the work.
[[gnu::always_inline]] inline bool RoundQuickly(double value, std::size_t decimals, std::uint64_t& units)
{
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const double scaled = std::fabs(value) * kScales[decimals];
    if (!(scaled < 0x1p52)) [[unlikely]]
        return false;
    // Half added and the integer part taken: the rounded units, unless the sum lies within
    // the band of the errors involved (below scaled x 2^-51; the band is far wider) from a
    // whole number, where the value is close to a tie.
    const double half = scaled + 0.5;
    const auto rounded = static_cast<std::uint64_t>(static_cast<std::int64_t>(half));
    const double above = half - static_cast<double>(rounded); // in [0, 1)
    const double band = 0x1p-44 * (scaled + 1.0);
    if (!(above > band && above < 1.0 - band)) [[unlikely]]
        return false;
    units = rounded;
    return true;
}

namespace quick {

// Number of decimal digits of x (1 for 0).
[[gnu::always_inline]] inline std::size_t DigitCount(std::uint64_t x)
{
    static constexpr std::uint64_t kPowers[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};
    // bit width x log10(2), then one more when x reaches the next power of ten (0 counts as
    // 1, which has one digit).
    x |= 1;
    const auto guess = static_cast<std::size_t>((std::bit_width(x) * 1233) >> 12);
    return guess + (x >= kPowers[guess] ? 1 : 0);
}

// The smallest magnitude, in units of 10^-decimals, whose text (no sign, separators of one
// byte, grouped or not) needs more than `room` characters, for room 0 to kBlankRun.
template <std::size_t decimals, bool grouped>
inline constexpr std::array<std::uint64_t, kBlankRun + 1> kTooLong = [] {
    std::array<std::uint64_t, kBlankRun + 1> limits{};
    for (std::size_t room = 0; room <= kBlankRun; ++room) {
        std::size_t digits = 0; // the most integer digits that fit
        for (std::size_t d = 1; d <= 19; ++d)
            if (d + (grouped ? (d - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0) <= room)
                digits = d;
        std::uint64_t limit = 0;
        if (digits + decimals >= 19) {
            limit = std::numeric_limits<std::uint64_t>::max(); // beyond what RoundQuickly gives
        } else if (digits > 0) {
            limit = 1;
            for (std::size_t k = 0; k < digits + decimals; ++k)
                limit *= 10;
        }
        limits[room] = limit;
    }
    return limits;
}();

[[gnu::always_inline]] inline void PutPair(char* p, unsigned value)
{
    std::memcpy(p, kDigitPairs.data() + 2 * value, 2);
}

[[gnu::always_inline]] inline void PutThree(char* p, unsigned value)
{
    p[0] = static_cast<char>('0' + value / 100);
    PutPair(p + 1, value % 100);
}

// Writes the one to three digits of `lead` (below 1000) so that they end at `end`; returns
// where they begin.
[[gnu::always_inline]] inline char* PutLeadBefore(char* end, unsigned lead)
{
    if (lead >= 100) {
        PutThree(end - 3, lead);
        return end - 3;
    }
    if (lead >= 10) {
        PutPair(end - 2, lead);
        return end - 2;
    }
    end[-1] = static_cast<char>('0' + lead);
    return end - 1;
}

// Writes `whole` so that it ends at `end`, three digits at a time, `group` between the groups
// when grouped; returns where it begins.
template <bool grouped>
[[gnu::always_inline]] inline char* PutWholeBefore(char* end, std::uint64_t whole, char group)
{
    char* p = end;
    while (whole >= 1000) {
        const std::uint64_t next = whole / 1000;
        const auto three = static_cast<unsigned>(whole - next * 1000);
        p -= 3;
        PutThree(p, three);
        if constexpr (grouped)
            *--p = group;
        whole = next;
    }
    return PutLeadBefore(p, static_cast<unsigned>(whole));
}

// Whether a rounded value shows a sign: its sign bit is set, and it did not round to zero
// (-0.001 shows "0.00", as -0.0 does).
[[gnu::always_inline]] inline bool ShowsSign(double value, std::uint64_t units)
{
    return std::signbit(value) && units != 0;
}

// The separators as single bytes.
struct Separators {
    char group; // '\0' for none
    char decimal;
};

// Writes the text of a rounded magnitude, in units of 10^-decimals, so that it ends at `end`.
template <std::size_t decimals, bool grouped>
[[gnu::always_inline]] inline void PutBefore(char* end, bool negative, std::uint64_t units, Separators s)
{
    static_assert(decimals == 0 || decimals == 2);
    char* p = end;
    std::uint64_t whole = units;
    if constexpr (decimals == 2) {
        whole = units / 100;
        p -= 2;
        PutPair(p, static_cast<unsigned>(units - whole * 100));
        *--p = s.decimal;
    }
    p = PutWholeBefore<grouped>(p, whole, s.group);
    if (negative)
        p[-1] = '-';
}

// A text known to fit its field: blanks over the whole field, then the text from its right
// end. No length is worked out.
template <std::size_t decimals, bool grouped>
[[gnu::always_inline]] inline char* PutFitting(char* out, bool negative, std::uint64_t units, std::size_t width,
                                               Separators s)
{
    std::memcpy(out, kBlanks, kBlankRun);
    PutBefore<decimals, grouped>(out + width, negative, units, s);
    return out + width;
}

// Whether a text of `units` fits a field of `width`: for an amount with room for a sign
// whatever its sign, for a count (never negative) without. An amount as wide as its field
// without a sign goes the general way: one compare the less for every other.
template <std::size_t decimals, bool grouped>
[[gnu::always_inline]] inline bool Fits(std::uint64_t units, std::size_t width)
{
    constexpr std::size_t sign = decimals > 0 ? 1 : 0;
    return width - sign <= kBlankRun && units < kTooLong<decimals, grouped>[width - sign];
}

} // namespace quick

// The writer's StandardField, CountField, Standard and Count, inline where they are quick.
// Made where a line is written: its copy of the separators then stays in registers, where
// the compiler would read them back from the writer after every byte stored (a byte written
// may lie anywhere). `out` has writer.Room() bytes beside the width, as for the writer.
class QuickFields {
public:
    explicit QuickFields(const NumberWriter& writer)
        : writer_(writer)
        , oneByte_(writer.OneByteSeparators())
        , separators_{writer.GroupByte(), writer.DecimalByte()}
    {
    }

    [[gnu::always_inline]] char* StandardField(char* out, double value, std::size_t width) const
    {
        std::uint64_t units = 0;
        if (oneByte_ && RoundQuickly(value, 2, units)) [[likely]] {
            if (Fitting<2>(out, quick::ShowsSign(value, units), units, width))
                return out + width;
        }
        return writer_.StandardField(out, value, width);
    }

    // A count known to be a whole number of at most 15 digits (a period).
    [[gnu::always_inline]] char* CountField(char* out, std::uint64_t count, std::size_t width) const
    {
        if (oneByte_ && Fitting<0>(out, false, count, width)) [[likely]]
            return out + width;
        return writer_.CountField(out, static_cast<double>(count), width);
    }

    // A text by itself, its length from its digits: quick for writers without grouping
    // (plain tables).
    [[gnu::always_inline]] char* Standard(char* out, double value) const
    {
        std::uint64_t units = 0;
        if (oneByte_ && separators_.group == '\0' && RoundQuickly(value, 2, units)) [[likely]] {
            const bool negative = quick::ShowsSign(value, units);
            char* const end = out + (negative ? 1 : 0) + quick::DigitCount(units / 100) + 3;
            quick::PutBefore<2, false>(end, negative, units, separators_);
            return end;
        }
        return writer_.Standard(out, value);
    }

    [[gnu::always_inline]] char* Count(char* out, std::uint64_t count) const
    {
        if (oneByte_ && separators_.group == '\0') [[likely]] {
            char* const end = out + quick::DigitCount(count);
            quick::PutBefore<0, false>(end, false, count, separators_);
            return end;
        }
        return writer_.Count(out, static_cast<double>(count));
    }

private:
    // Writes the field when the text fits it; false when it does not.
    template <std::size_t decimals>
    [[gnu::always_inline]] bool Fitting(char* out, bool negative, std::uint64_t units, std::size_t width) const
    {
        if (separators_.group != '\0') {
            if (!quick::Fits<decimals, true>(units, width)) [[unlikely]]
                return false;
            quick::PutFitting<decimals, true>(out, negative, units, width, separators_);
        } else {
            if (!quick::Fits<decimals, false>(units, width))
                return false;
            quick::PutFitting<decimals, false>(out, negative, units, width, separators_);
        }
        return true;
    }

    const NumberWriter& writer_;
    bool oneByte_;
    quick::Separators separators_;
};

} // namespace calverdon
