#include "core/format/formats.h"

#include "core/format/quickfields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace calverdon {
namespace {

// Largest double has 309 integer digits; one more for a carry.
constexpr std::size_t kMaxIntegerDigits = 311;
constexpr std::size_t kMaxDecimals = 4;

// A value rounded to a number of decimals, as decimal digits.
struct RoundedDecimal {
    bool negative = false;
    std::array<char, kMaxIntegerDigits> integer; // set up to integerLength (not cleared: it is large)
    std::size_t integerLength = 0;
    std::array<char, kMaxDecimals> fraction{};
    std::size_t decimals = 0;
};

// Rounds `value` to `decimals` places, half away from zero, judged on the shortest decimal
// text that reads back as `value` (std::to_chars gives it): the exact way, for any finite
// value.
RoundedDecimal Round(double value, std::size_t decimals)
{
    RoundedDecimal out; // returned from every path, so it is built in place
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* p = text;
    const char* end = written.ptr;

    out.decimals = decimals;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    // Mantissa digits d1[.d2d3...] then "e" and the exponent.
    char digits[24];
    std::size_t count = 0;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    ++p; // 'e'
    if (p != end && *p == '+')
        ++p;
    std::from_chars(p, end, exponent);

    // The decimal point lies after (exponent + 1) mantissa digits.
    const long point = static_cast<long>(exponent) + 1;
    auto digitAt = [&](long index) -> char { // index 0 = first mantissa digit
        return index >= 0 && index < static_cast<long>(count) ? digits[index] : '0';
    };
    if (point <= 0) {
        out.integer[0] = '0';
        out.integerLength = 1;
    } else {
        for (long k = 0; k < point; ++k)
            out.integer[static_cast<std::size_t>(k)] = digitAt(k);
        out.integerLength = static_cast<std::size_t>(point);
    }
    for (std::size_t k = 0; k < decimals; ++k)
        out.fraction[k] = digitAt(point + static_cast<long>(k));

    bool carry = digitAt(point + static_cast<long>(decimals)) >= '5';
    for (std::size_t k = decimals; carry && k-- > 0;) {
        carry = out.fraction[k] == '9';
        out.fraction[k] = carry ? '0' : static_cast<char>(out.fraction[k] + 1);
    }
    for (std::size_t k = out.integerLength; carry && k-- > 0;) {
        carry = out.integer[k] == '9';
        out.integer[k] = carry ? '0' : static_cast<char>(out.integer[k] + 1);
    }
    if (carry) {
        for (std::size_t k = out.integerLength; k > 0; --k)
            out.integer[k] = out.integer[k - 1];
        out.integer[0] = '1';
        ++out.integerLength;
    }

    bool zero = true;
    for (std::size_t k = 0; k < out.integerLength && zero; ++k)
        zero = out.integer[k] == '0';
    for (std::size_t k = 0; k < decimals && zero; ++k)
        zero = out.fraction[k] == '0';
    if (zero)
        out.negative = false;
    return out;
}

using quick::PutPair;
using quick::PutThree;

// The separators as written: their bytes and how many characters they are.
struct Separators {
    std::string_view group;
    std::size_t groupChars;
    std::string_view decimal;
    std::size_t decimalChars;
};

void PutSeparator(char* p, std::string_view separator)
{
    if (separator.size() == 1)
        *p = separator[0];
    else if (!separator.empty())
        std::memcpy(p, separator.data(), separator.size());
}

// Puts the blanks that right-align a text of `characters` in a field of `width`.
char* Pad(char* out, std::size_t characters, std::size_t width)
{
    if (characters >= width)
        return out;
    const std::size_t pad = width - characters;
    if (pad <= kBlankRun)
        std::memcpy(out, kBlanks, kBlankRun);
    else
        std::memset(out, ' ', pad);
    return out + pad;
}

// Writes a rounded magnitude given in units of 10^-decimals, grouped, right-aligned in
// `width`: its length worked out first, then its digits from the last one backwards.
template <std::size_t decimals>
[[gnu::always_inline]] inline char* PutQuickly(char* out, bool negative, std::uint64_t units, std::size_t width,
                                               const Separators& s)
{
    static constexpr std::uint64_t kScale = decimals == 0 ? 1 : decimals == 2 ? 100 : decimals == 3 ? 1000 : 10000;
    std::uint64_t whole = units / kScale;
    const std::size_t digits = quick::DigitCount(whole);
    const std::size_t groups = (digits - 1) / 3;
    const std::size_t sign = negative ? 1 : 0;
    const std::size_t decimalBytes = decimals > 0 ? s.decimal.size() + decimals : 0;
    const std::size_t decimalChars = decimals > 0 ? s.decimalChars + decimals : 0;
    out = Pad(out, sign + digits + groups * s.groupChars + decimalChars, width);

    char* const end = out + sign + digits + groups * s.group.size() + decimalBytes;
    char* p = end;
    if constexpr (decimals > 0) {
        const auto part = static_cast<unsigned>(units % kScale);
        p -= decimals;
        if constexpr (decimals == 2) {
            PutPair(p, part);
        } else if constexpr (decimals == 3) {
            PutThree(p, part);
        } else {
            PutPair(p, part / 100);
            PutPair(p + 2, part % 100);
        }
        p -= s.decimal.size();
        PutSeparator(p, s.decimal);
    }
    while (whole >= 1000) {
        const std::uint64_t next = whole / 1000;
        p -= 3;
        PutThree(p, static_cast<unsigned>(whole - next * 1000));
        p -= s.group.size();
        PutSeparator(p, s.group);
        whole = next;
    }
    p = quick::PutLeadBefore(p, static_cast<unsigned>(whole));
    if (negative)
        *--p = '-';
    return end;
}

// Writes a value rounded the exact way, grouped, right-aligned in `width`.
char* PutDigits(char* out, const RoundedDecimal& number, std::size_t width, const Separators& s)
{
    const std::size_t length = number.integerLength;
    const std::size_t groups = length > 3 ? (length - 1) / 3 : 0;
    const std::size_t sign = number.negative ? 1 : 0;
    const std::size_t fraction = number.decimals;
    const std::size_t characters = sign + length + groups * s.groupChars
        + (fraction > 0 ? s.decimalChars + fraction : 0);
    char* p = Pad(out, characters, width);
    if (number.negative)
        *p++ = '-';
    const std::size_t lead = length - groups * 3; // the first group has one to three digits
    std::memcpy(p, number.integer.data(), lead);
    p += lead;
    for (std::size_t k = lead; k < length; k += 3) {
        PutSeparator(p, s.group);
        p += s.group.size();
        std::memcpy(p, number.integer.data() + k, 3);
        p += 3;
    }
    if (fraction > 0) {
        PutSeparator(p, s.decimal);
        p += s.decimal.size();
        std::memcpy(p, number.fraction.data(), fraction);
        p += fraction;
    }
    return p;
}

// Appends the text that `write` puts with `writer`.
template <typename Write>
void AppendWith(std::string& out, const NumberWriter& writer, Write write)
{
    const std::size_t start = out.size();
    out.resize(start + writer.Room());
    char* const end = write(out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace

NumberWriter::NumberWriter(const NumberLocale& locale)
    : locale_(locale)
    , groupChars_(TextLength(locale.group))
    , decimalChars_(TextLength(locale.decimal))
{
    for (const char c : locale_.group + locale_.decimal)
        ascii_ = ascii_ && static_cast<unsigned char>(c) < 0x80;
    oneByte_ = ascii_ && locale_.decimal.size() == 1 && locale_.decimal[0] != '\0' && locale_.group.size() <= 1
        && (locale_.group.empty() || locale_.group[0] != '\0');
    groupByte_ = oneByte_ && !locale_.group.empty() ? locale_.group[0] : '\0';
    decimalByte_ = oneByte_ ? locale_.decimal[0] : '.';
    // The widest text: a sign, every integer digit of the largest double and a carry, their
    // groups, the decimals, and the run of blanks a field may copy.
    room_ = 1 + kMaxIntegerDigits + (kMaxIntegerDigits / 3) * locale_.group.size() + locale_.decimal.size()
        + kMaxDecimals + kBlankRun;
}

char* NumberWriter::Put(char* out, double value, int decimals, std::size_t width) const
{
    switch (decimals) {
    case 0:
        return PutFixed<0>(out, value, width);
    case 2:
        return PutFixed<2>(out, value, width);
    default:
        return PutRate(out, value);
    }
}

// One value the way of the "Standard" (2 decimals) or count (none) format.
template <std::size_t decimals>
[[gnu::always_inline]] inline char* PutValue(char* out, double value, std::size_t width, const Separators& s)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("A value that is not a finite number cannot be formatted.");
    std::uint64_t units = 0;
    if (RoundQuickly(value, decimals, units)) [[likely]]
        return PutQuickly<decimals>(out, value < 0.0 && units != 0, units, width, s);
    return PutDigits(out, Round(value, decimals), width, s);
}

template <std::size_t decimals>
char* NumberWriter::PutFixed(char* out, double value, std::size_t width) const
{
    return PutValue<decimals>(out, value, width, {locale_.group, groupChars_, locale_.decimal, decimalChars_});
}

char* NumberWriter::PutRate(char* out, double value) const
{
    if (!std::isfinite(value))
        throw std::invalid_argument("A value that is not a finite number cannot be formatted.");
    const Separators separators{locale_.group, groupChars_, locale_.decimal, decimalChars_};
    std::uint64_t units = 0;
    if (RoundQuickly(value, 4, units)) {
        const bool negative = value < 0.0 && units != 0;
        // The fourth decimal shows only when it is not zero.
        return units % 10 == 0 ? PutQuickly<3>(out, negative, units / 10, 0, separators)
                               : PutQuickly<4>(out, negative, units, 0, separators);
    }
    RoundedDecimal number = Round(value, 4);
    if (number.fraction[3] == '0')
        number.decimals = 3;
    return PutDigits(out, number, 0, separators);
}

char* NumberWriter::StandardFields(char* out, const double* values, const std::size_t* widths, std::size_t count) const
{
    const Separators separators{locale_.group, groupChars_, locale_.decimal, decimalChars_};
    for (std::size_t k = 0; k < count; ++k)
        out = PutValue<2>(out, values[k], widths[k], separators);
    return out;
}

char* NumberWriter::StandardList(char* out, const double* values, std::size_t count, char separator) const
{
    const Separators separators{locale_.group, groupChars_, locale_.decimal, decimalChars_};
    for (std::size_t k = 0; k < count; ++k) {
        *out++ = separator;
        out = PutValue<2>(out, values[k], 0, separators);
    }
    return out;
}

void AppendStandard(std::string& out, double value, const NumberLocale& locale)
{
    const NumberWriter writer(locale);
    AppendWith(out, writer, [&](char* p) { return writer.Standard(p, value); });
}

std::string FormatStandard(double value, const NumberLocale& locale)
{
    std::string out;
    AppendStandard(out, value, locale);
    return out;
}

std::string FormatRate(double value, const NumberLocale& locale)
{
    const NumberWriter writer(locale);
    std::string out;
    AppendWith(out, writer, [&](char* p) { return writer.Rate(p, value); });
    return out;
}

void AppendCount(std::string& out, double value, const NumberLocale& locale)
{
    const NumberWriter writer(locale);
    AppendWith(out, writer, [&](char* p) { return writer.Count(p, value); });
}

std::string FormatCount(double value, const NumberLocale& locale)
{
    std::string out;
    AppendCount(out, value, locale);
    return out;
}

std::string FormatPage(long long value)
{
    return std::to_string(value);
}

std::size_t TextLength(std::string_view text)
{
    std::size_t length = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++length;
    return length;
}

void AppendField(std::string& out, std::string_view text, std::size_t width)
{
    const std::size_t length = TextLength(text);
    if (length < width)
        out.append(width - length, ' ');
    out += text;
}

std::string FixedField(std::string_view text, std::size_t width)
{
    std::string out;
    AppendField(out, text, width);
    return out;
}

} // namespace calverdon
