#include "format/formats.h"

#include <array>
#include <charconv>
#include <cmath>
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
    std::array<char, kMaxIntegerDigits> integer{};
    std::size_t integerLength = 0;
    std::array<char, kMaxDecimals> fraction{};
    std::size_t decimals = 0;
};

// Rounds `value` to `decimals` places, half away from zero, judged on the shortest decimal
// text that reads back as `value` (std::to_chars gives it).
RoundedDecimal Round(double value, std::size_t decimals)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("A value that is not a finite number cannot be formatted.");

    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* p = text;
    const char* end = written.ptr;

    RoundedDecimal out;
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
    if (number.negative)
        out += '-';
    const std::size_t length = number.integerLength;
    const std::size_t lead = length % 3 == 0 ? 3 : length % 3;
    if (!grouped || length <= 3) {
        out.append(number.integer.data(), length);
    } else {
        out.append(number.integer.data(), lead);
        for (std::size_t k = lead; k < length; k += 3) {
            out += locale.group;
            out.append(number.integer.data() + k, 3);
        }
    }
    if (number.decimals > 0) {
        out += locale.decimal;
        out.append(number.fraction.data(), number.decimals);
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
