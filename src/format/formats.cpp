#include "format/formats.h"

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

// The quick form of Round for values whose scaled magnitude fits a 64-bit integer exactly,
// when value x 10^decimals is not close to a tie: then the shortest decimal text of the value
// (within half a unit in the last place of it) lies on the same side of the tie as the value
// itself, and rounding the binary value gives the same digits. Close to a tie, and for large
// values, it declines and Round does the exact work.
bool RoundQuickly(double value, std::size_t decimals, RoundedDecimal& out)
{
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    static constexpr std::uint64_t kIntegerScales[] = {1, 10, 100, 1000, 10000};
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * kScales[decimals];
    if (!(scaled < 0x1p52)) // large, infinite or not a number
        return false;
    const double below = std::floor(scaled);
    const double fraction = scaled - below; // exact
    // The rounding errors involved stay below scaled x 2^-51; the margin is far wider.
    if (std::fabs(fraction - 0.5) <= 0x1p-44 * (scaled + 1.0))
        return false;
    const std::uint64_t units = static_cast<std::uint64_t>(below) + (fraction > 0.5 ? 1 : 0);
    std::uint64_t whole = units / kIntegerScales[decimals];
    std::uint64_t part = units % kIntegerScales[decimals];

    out.negative = value < 0.0 && units != 0;
    out.decimals = decimals;
    for (std::size_t k = decimals; k-- > 0; part /= 10)
        out.fraction[k] = static_cast<char>('0' + part % 10);
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    for (std::size_t k = 0; k < count; ++k)
        out.integer[k] = digits[count - 1 - k];
    out.integerLength = count;
    return true;
}

// Rounds `value` to `decimals` places, half away from zero, judged on the shortest decimal
// text that reads back as `value` (std::to_chars gives it).
RoundedDecimal Round(double value, std::size_t decimals)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("A value that is not a finite number cannot be formatted.");
    RoundedDecimal out; // returned from every path, so it is built in place
    if (RoundQuickly(value, decimals, out))
        return out;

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

void Append(std::string& out, const RoundedDecimal& number, bool grouped, const NumberLocale& locale)
{
    // The text's length is known first, so it is written in place in one step.
    const std::size_t length = number.integerLength;
    const std::size_t groups = grouped && length > 3 ? (length - 1) / 3 : 0;
    const std::size_t size = (number.negative ? 1 : 0) + length + groups * locale.group.size()
        + (number.decimals > 0 ? locale.decimal.size() + number.decimals : 0);
    const std::size_t start = out.size();
    out.resize(start + size);
    char* p = out.data() + start;
    if (number.negative)
        *p++ = '-';
    const std::size_t lead = length - groups * 3; // the first group has one to three digits
    std::memcpy(p, number.integer.data(), lead);
    p += lead;
    for (std::size_t k = lead; k < length; k += 3) {
        std::memcpy(p, locale.group.data(), locale.group.size());
        p += locale.group.size();
        std::memcpy(p, number.integer.data() + k, 3);
        p += 3;
    }
    if (number.decimals > 0) {
        std::memcpy(p, locale.decimal.data(), locale.decimal.size());
        p += locale.decimal.size();
        std::memcpy(p, number.fraction.data(), number.decimals);
    }
}

} // namespace

void AppendStandard(std::string& out, double value, const NumberLocale& locale)
{
    Append(out, Round(value, 2), true, locale);
}

std::string FormatStandard(double value, const NumberLocale& locale)
{
    std::string out;
    AppendStandard(out, value, locale);
    return out;
}

std::string FormatRate(double value, const NumberLocale& locale)
{
    RoundedDecimal number = Round(value, 4);
    if (number.fraction[3] == '0')
        number.decimals = 3;
    std::string out;
    Append(out, number, true, locale);
    return out;
}

void AppendCount(std::string& out, double value, const NumberLocale& locale)
{
    Append(out, Round(value, 0), true, locale);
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
