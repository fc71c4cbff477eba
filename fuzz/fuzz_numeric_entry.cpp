// Any text is either rejected as an entry, or reads as a number too large for a double, or
// reads as a finite double whose "Standard" and rate texts read back as its rounded value.
// Any 8 bytes taken as a double (every value a solver can produce) format and read back too.

#include "core/format/formats.h"
#include "core/format/numeric_entry.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using namespace calverdon;

namespace {

const NumberLocale kLocales[] = {
    {",", "."}, {".", ","}, {"\u00a0", ","}, {"\u202f", "."}, {"'", "."}, {"", "."},
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The text of `value` in a format reads back as a value that formats to the same text and
// lies within half a unit of the last decimal shown.
template <typename Format>
void CheckRoundTrip(double value, const NumberLocale& locale, Format format, double halfUnit)
{
    const std::string text = format(value, locale);
    const EntryValue back = ReadNumericEntry(text, locale);
    Check(back.kind == EntryKind::Value);
    Check(std::isfinite(back.value));
    Check(format(back.value, locale) == text);
    Check(std::fabs(back.value - value) <= halfUnit + std::fabs(value) * 1e-15);
}

void CheckValue(double value, const NumberLocale& locale)
{
    CheckRoundTrip(
        value, locale, [](double v, const NumberLocale& l) { return FormatStandard(v, l); }, 0.005);
    CheckRoundTrip(
        value, locale, [](double v, const NumberLocale& l) { return FormatRate(v, l); }, 0.00005);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const NumberLocale& locale = kLocales[data[0] % std::size(kLocales)];
    const std::string entry(reinterpret_cast<const char*>(data + 1), size - 1);

    const EntryValue read = ReadNumericEntry(entry, locale);
    Check(IsNumericEntry(entry, locale) == (read.kind != EntryKind::NotNumeric));
    if (read.kind == EntryKind::Value)
        CheckValue(read.value, locale);

    if (size >= 1 + sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data + 1, sizeof raw);
        if (std::isfinite(raw))
            CheckValue(raw, locale);
    }
    return 0;
}
