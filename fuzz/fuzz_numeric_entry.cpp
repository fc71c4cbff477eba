// Any text is either rejected as an entry, or reads as a number too large for a double, or
// reads as a finite double whose "Standard" and rate texts read back as its rounded value.
// Any 8 bytes taken as a double (every value a solver can produce) format and read back too,
// and the inline forms of the long files write the same texts.

#include "core/format/formats.h"
#include "core/format/numeric_entry.h"
#include "core/format/quickfields.h"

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

// The inline forms the report and CSV files are written with give the texts of the formats,
// in fields too narrow, as wide as the text and wider.
void CheckQuickForms(double value, const NumberLocale& locale)
{
    const NumberWriter writer(locale);
    const QuickFields fields(writer);
    const std::string standard = FormatStandard(value, locale);
    const std::size_t length = TextLength(standard);
    std::string buffer(writer.Room() + length + 17, '\0'); // room for the widest field
    for (const std::size_t width : {std::size_t{0}, length - 1, length, length + 1, std::size_t{17}}) {
        char* const end = fields.StandardField(buffer.data(), value, width);
        Check(std::string(buffer.data(), end) == FixedField(standard, width));
    }
    char* const end = fields.Standard(buffer.data(), value);
    Check(std::string(buffer.data(), end) == standard);
}

void CheckValue(double value, const NumberLocale& locale)
{
    CheckQuickForms(value, locale);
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
