#pragma once
// Number and text formats used wherever the program shows, prints or writes a value.
// The locale's separators are passed in, so this code needs no windowing library.

#include <string>
#include <string_view>

namespace calverdon {

// Group and decimal separators of the user's locale (UTF-8 text; usually one character each).
struct NumberLocale {
    std::string group = ",";
    std::string decimal = ".";
};

// The "###,###,##0.000#" pattern, kept for reference by the code that names it.
inline constexpr std::string_view kRateFormat = "###,###,##0.000#";

// All formats round half away from zero, judged on the shortest decimal text that reads
// back as the same double (so 2.675 gives 2.68), and never show "-" for a value that
// rounds to zero. They throw std::invalid_argument for NaN or infinity, which the callers
// must have rejected before.

// "Standard": grouped digits, exactly two decimals (1,234.50; -1,027.71; 0.00).
std::string FormatStandard(double value, const NumberLocale& locale = {});

// Rate: grouped digits, three decimals and a fourth only when it is not zero after
// rounding to four (6.000; 7.2505; 7.250 for 7.25001). The caller adds "%".
std::string FormatRate(double value, const NumberLocale& locale = {});

// Count "#,###,##0": a whole number with grouped digits (1,234).
std::string FormatCount(double value, const NumberLocale& locale = {});

// Page "###": a whole number, no grouping (7).
std::string FormatPage(long long value);

// Fixed-width field of `width` characters: right-aligned by blanks on the left, never cut.
// Characters are counted as UTF-8 code points.
std::string FixedField(std::string_view text, std::size_t width);

// Appending forms of the above, for code that builds many lines into one buffer.
void AppendStandard(std::string& out, double value, const NumberLocale& locale = {});
void AppendCount(std::string& out, double value, const NumberLocale& locale = {});
void AppendField(std::string& out, std::string_view text, std::size_t width);

// Number of characters (UTF-8 code points) of a text.
std::size_t TextLength(std::string_view text);

} // namespace calverdon
