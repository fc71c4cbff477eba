#pragma once
// Number and text formats used wherever the program shows, prints or writes a value.
// The locale's separators are passed in, so this code needs no windowing library.

#include <cstddef>
#include <cstdint>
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

// The formats for code that writes many values (the schedule's grid, report and printed
// lines): each text is written straight into the caller's buffer, digits two at a time from
// a table, with the locale's separators prepared once. The texts are those of the functions
// above, on every value.
class NumberWriter {
public:
    explicit NumberWriter(const NumberLocale& locale = {});

    // Room each call below needs at `out`: Room() bytes, plus the width for a field.
    std::size_t Room() const { return room_; }
    // True when the separators are ASCII, so that every text has one byte per character.
    bool Ascii() const { return ascii_; }
    // True when the decimal separator is one ASCII character and the group separator one or
    // none: the quick forms of quickfields.h then write them as single bytes.
    bool OneByteSeparators() const { return oneByte_; }
    // With OneByteSeparators, the group separator ('\0' for none) and the decimal separator.
    char GroupByte() const { return groupByte_; }
    char DecimalByte() const { return decimalByte_; }
    const NumberLocale& Locale() const { return locale_; }

    // Each writes its text at `out` and returns the end of it. Like the functions above,
    // they throw std::invalid_argument for NaN or infinity.
    char* Standard(char* out, double value) const { return Put(out, value, 2, 0); }
    char* Count(char* out, double value) const { return Put(out, value, 0, 0); }
    // The text right-aligned in a field of `width` characters, never cut.
    char* StandardField(char* out, double value, std::size_t width) const { return Put(out, value, 2, width); }
    char* CountField(char* out, double value, std::size_t width) const { return Put(out, value, 0, width); }
    // `count` "Standard" fields one after the other.
    char* StandardFields(char* out, const double* values, const std::size_t* widths, std::size_t count) const;
    // `count` "Standard" texts, each after `separator` (a CSV row's amounts after its period).
    char* StandardList(char* out, const double* values, std::size_t count, char separator) const;

    // The rate text (FormatRate), for the few places that write one.
    char* Rate(char* out, double value) const { return Put(out, value, 4, 0); }

private:
    // decimals 0, 2, or 4 for the rate (a fourth decimal only when it is not zero).
    char* Put(char* out, double value, int decimals, std::size_t width) const;
    template <std::size_t decimals>
    char* PutFixed(char* out, double value, std::size_t width) const;
    char* PutRate(char* out, double value) const;

    NumberLocale locale_;
    std::size_t groupChars_ = 1; // characters of the group separator
    std::size_t decimalChars_ = 1;
    std::size_t room_ = 0;
    bool ascii_ = true;
    bool oneByte_ = true;
    char groupByte_ = ',';
    char decimalByte_ = '.';
};

} // namespace calverdon
