#pragma once
// Reading of numeric entries typed by the user.

#include "core/format/formats.h"

#include <string>
#include <string_view>

namespace calverdon {

// The three outcomes of reading an entry.
enum class EntryKind {
    NotNumeric, // does not read as a decimal number
    Overflow, // reads as a number, but one too large for a double (1E999)
    Value, // a finite double
};

struct EntryValue {
    EntryKind kind = EntryKind::NotNumeric;
    double value = 0.0;
};

// An entry is numeric when, with blanks removed at both ends, it reads as: an optional
// sign; digits before the decimal separator, after it, or both (.5 and 5. are numeric),
// the digits before it optionally grouped by the group separator (1 to 3 digits, then
// groups of exactly 3); an optional exponent (E or e, optional sign, digits). Where the
// separator is a blank (space, no-break space or narrow no-break space), any of the three
// separates groups.
// A value too small for a double reads as 0; zero never carries a sign.
EntryValue ReadNumericEntry(std::string_view entry, const NumberLocale& locale = {});

inline bool IsNumericEntry(std::string_view entry, const NumberLocale& locale = {})
{
    return ReadNumericEntry(entry, locale).kind != EntryKind::NotNumeric;
}

// Removes blanks (spaces) from both ends.
std::string TrimBlanks(std::string_view text);

} // namespace calverdon
