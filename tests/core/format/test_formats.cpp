// Number formats and numeric entry.

#include "core/format/formats.h"
#include "core/format/numeric_entry.h"
#include "core/format/quickfields.h"

#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace calverdon;

namespace {
// The group separator comes first and the decimal one second, so 1234.5 reads "1.234,50" here;
// swapping the two strings would give the English text and still compile.
const NumberLocale kGerman{".", ","};
// A locale whose group separator takes three bytes (U+202F, as in French).
const NumberLocale kNarrowBlank{"\u202f", ","};

// A text with "," and "." turned into the separators of kNarrowBlank.
std::string WithSeparators(const std::string& text)
{
    // The text is turned in a single pass, because the new decimal separator is itself a comma:
    // replacing the points first and the commas after would turn that new comma into a group
    // separator as well. "1,234.50" becomes 1, U+202F, 234,50.
    std::string out;
    for (const char c : text) {
        if (c == ',')
            out += kNarrowBlank.group;
        else if (c == '.')
            out += kNarrowBlank.decimal;
        else
            out += c;
    }
    return out;
}

// An independent rounding for comparison: the shortest text of the value (as std::to_chars
// writes it, in scientific form) written out in fixed-point form, rounded half away from
// zero on its decimal digits, grouped by threes.
std::string ReferenceRounding(double value, std::size_t decimals)
{
    // The shortest scientific text of a double needs at most 24 characters (sign, 17 digits,
    // point, "e", sign and three digits of exponent), so 40 are enough and the error code of the
    // result is not looked at.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // std::to_chars writes no terminating zero, so the string is built from the two ends.
    std::string text(buffer, written.ptr);
    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t e = text.find('e');
    // std::stoi takes the sign and the leading zero of the exponent: "+03" gives 3 and "-05" gives
    // -5.
    const int exponent = std::stoi(text.substr(e + 1));
    std::string mantissa = text.substr(0, e);
    // Without its point the mantissa is a plain run of digits. 1027.7057 arrives as
    // "1.0277057e+03" and leaves "10277057" here, with the point after four digits.
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    // The point lies after exponent + 1 mantissa digits.
    const int point = exponent + 1;
    std::string digits, fraction;
    // A value below one has no digits before the point, so a zero is supplied and the fraction
    // gets the zeros the exponent stands for: 0.005 is "5e-03", the point is -2, and the fraction
    // becomes "005".
    if (point <= 0) {
        digits = "0";
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else {
        // When the mantissa ends before the point, zeros fill the gap: 1e20 has the single digit
        // "1" and a point of 21, so twenty zeros are added. Without this the substr calls below
        // would yield too few whole digits.
        mantissa.resize(std::max(mantissa.size(), static_cast<std::size_t>(point)), '0');
        digits = mantissa.substr(0, static_cast<std::size_t>(point));
        fraction = mantissa.substr(static_cast<std::size_t>(point));
    }
    // One digit more than is kept must exist, since it decides the rounding; this holds for zero
    // decimals too, where the first digit of the fraction decides.
    fraction.resize(std::max(fraction.size(), decimals + 1), '0');
    digits += fraction.substr(0, decimals);
    // The first dropped digit alone settles half away from zero: from 5 on, the rest is at least
    // half, whatever follows. For 1027.7057 and two decimals the kept digits are "102770", the
    // next is 5, and they become "102771".
    bool carry = fraction[decimals] >= '5';
    // The carry runs from the last digit to the left through nines and stops at the first other
    // digit. k is lowered inside the condition, so the body sees a valid index, and nothing
    // happens when there is no carry.
    for (std::size_t k = digits.size(); carry && k-- > 0;) {
        carry = digits[k] == '9';
        digits[k] = carry ? '0' : static_cast<char>(digits[k] + 1);
    }
    // A carry that is still set here passed through nines only: 999999.995 has the kept digits
    // "99999999", which turn to eight zeros and need a leading 1 to read 1,000,000.00.
    if (carry)
        digits = "1" + digits;
    // Counted only now, because the carry may have added a digit in front.
    const std::size_t whole = digits.size() - decimals;
    std::string out;
    // The sign is judged on the rounded digits, not on the value: -0.004 leaves "000" and prints
    // as 0.00, while -0.005 leaves "001" and keeps its minus.
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        out += '-';
    for (std::size_t k = 0; k < whole; ++k) {
        // A separator goes where the number of whole digits still to write is a multiple of three,
        // but not in front of the first one: with four digits it falls before the second, as in
        // 1,027.
        if (k > 0 && (whole - k) % 3 == 0)
            out += ',';
        out += digits[k];
    }
    // This append takes a start and a length within digits, so it copies the decimals that follow
    // the whole digits. With zero decimals there is no point either.
    if (decimals > 0)
        out.append(".").append(digits, whole, decimals);
    return out;
}
} // namespace

// Checks number texts in both directions. Table rows fix single cases of formatting and reading, a
// large random run compares the formatters and the buffer writers with ReferenceRounding, and a
// last test reads formatted texts back. Qt Test calls a slot once for each row its "_data" partner
// adds, and QFETCH finds a column by name and type, so a column renamed in one of the two must be
// renamed in the other.
class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void standard_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("groups and two decimals") << 1234.5 << "1,234.50"
                                                 << "1.234,50";
        QTest::newRow("typical payment") << -1027.7057 << "-1,027.71"
                                         << "-1.027,71";
        QTest::newRow("below one") << 0.5 << "0.50"
                                   << "0,50";
        QTest::newRow("zero") << 0.0 << "0.00"
                              << "0,00";
        QTest::newRow("negative zero") << -0.0 << "0.00"
                                       << "0,00";
        QTest::newRow("negative rounding to zero") << -0.004 << "0.00"
                                                   << "0,00";
        // The double nearest to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. The shortest text is exactly "2.675", a tie that goes away from zero. The
        // same holds for 1.005 in the next row.
        QTest::newRow("tie judged on shortest text 2.675") << 2.675 << "2.68"
                                                           << "2,68";
        QTest::newRow("tie judged on shortest text 1.005") << 1.005 << "1.01"
                                                           << "1,01";
        // 0.125 is exact in binary, so this row tells half away from zero apart from half to even,
        // which would give 0.12.
        QTest::newRow("tie 0.125 away from zero") << 0.125 << "0.13"
                                                  << "0,13";
        QTest::newRow("negative tie away from zero") << -0.125 << "-0.13"
                                                     << "-0,13";
        QTest::newRow("carry through the groups") << 999999.995 << "1,000,000.00"
                                                  << "1.000.000,00";
        QTest::newRow("three digits, no group") << 999.0 << "999.00"
                                                << "999,00";
        // The smallest positive double: its first digit lies hundreds of places behind the point
        // and must neither fail nor show.
        QTest::newRow("tiny") << 5e-324 << "0.00"
                              << "0,00";
        QTest::newRow("accumulated rounding hidden") << 9.99996 << "10.00"
                                                     << "10,00";
    }
    void standard()
    {
        QFETCH(double, value);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(QString::fromStdString(FormatStandard(value)), english);
        QCOMPARE(QString::fromStdString(FormatStandard(value, kGerman)), german);
    }

    void huge_values_format_in_full()
    {
        const std::string text = FormatStandard(1e300);
        QVERIFY(text.starts_with("1,000,000,"));
        // The exact binary value of 1e300 has other digits than zeros after the first seventeen or
        // so. The zeros expected here show that the shortest text is padded, not the binary value
        // written out.
        QVERIFY(text.ends_with(",000.00"));
        QCOMPARE(text.size(), std::size_t(301 + 100 + 3)); // 301 digits, 100 separators, ".00"

        const std::string largest = FormatStandard(-std::numeric_limits<double>::max());
        QVERIFY(largest.starts_with("-179,769,313,486,231,570,000,"));
        // The text has 309 whole digits and no exponent, yet it must read as the largest double
        // and not as an overflow.
        QCOMPARE(ReadNumericEntry(largest).value, -std::numeric_limits<double>::max());
    }

    void non_finite_values_are_refused()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatStandard(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatRate(std::numeric_limits<double>::infinity()));
    }

    void rate_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A rate is rounded to four decimals and then loses the last one if it is a zero, so three
        // always stay: 7.25001 rounds to 7.2500 and shows as 7.250, while 7.2505 keeps all four.
        QTest::newRow("three decimals always") << 6.0 << "6.000";
        QTest::newRow("fourth decimal when not zero") << 7.2505 << "7.2505";
        QTest::newRow("fourth decimal rounds to zero") << 7.25001 << "7.250";
        QTest::newRow("grouped") << 1234.5 << "1,234.500";
        QTest::newRow("scan's accumulated rounding") << 6.0000000000004 << "6.000";
        QTest::newRow("rounds up into the third") << 7.17749 << "7.1775";
        QTest::newRow("tie at the fourth") << 0.00005 << "0.0001";
        QTest::newRow("negative rounding to zero") << -0.00001 << "0.000";
    }
    void rate()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatRate(value)), text);
    }

    void count_page_and_field()
    {
        QCOMPARE(FormatCount(1234), std::string("1,234"));
        QCOMPARE(FormatCount(1000000, kGerman), std::string("1.000.000"));
        QCOMPARE(FormatCount(7), std::string("7"));
        // Page numbers carry no group separator, unlike counts: 1234 stays "1234".
        QCOMPARE(FormatPage(7), std::string("7"));
        QCOMPARE(FormatPage(1234), std::string("1234"));

        QCOMPARE(FixedField("Period", 7), std::string(" Period"));
        QCOMPARE(FixedField(" ", 7), std::string(7, ' '));
        // Eighteen characters in a field of 17 come back whole: the width is a minimum and never
        // cuts.
        QCOMPARE(FixedField("123456789012345678", 17), std::string("123456789012345678"));
        // Trailing blanks belong to the text: "Value   " counts as eight characters, so nine
        // blanks go in front to reach 17.
        QCOMPARE(FixedField("Value   ", 17), std::string(9, ' ') + "Value   ");
        // The no-break space takes two bytes in UTF-8, so this text has five characters in six
        // bytes. Counted in bytes it would fill the field and get no blank.
        QCOMPARE(FixedField("1\u00a0234", 6), std::string(" 1\u00a0234")); // one character per code point
    }

    void numeric_entry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped with decimals") << "1,234.50" << true << 1234.5;
        QTest::newRow("negative grouped") << "-1,027.71" << true << -1027.71;
        QTest::newRow("blanks around") << "  1234.5  " << true << 1234.5;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("point last") << "5." << true << 5.0;
        QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
        QTest::newRow("small exponent") << "2e-2" << true << 0.02;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("two groups") << "1,000,000" << true << 1e6;
        // Too small an exponent is still a value, namely zero, whereas too large a one is reported
        // as an overflow, as the next test but one checks.
        QTest::newRow("underflow reads as zero") << "1E-999" << true << 0.0;
        QTest::newRow("negative zero is zero") << "-0" << true << 0.0;
        // From here on the entries are not numeric; their 0.0 only fills the column and is not
        // compared.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("percent sign") << "6%" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        // A group after a separator must have exactly three digits, and the first one to three. An
        // entry that breaks this is refused, not read with its separators ignored.
        QTest::newRow("group of two") << "1,23" << false << 0.0;
        QTest::newRow("group of four") << "1,2345" << false << 0.0;
        QTest::newRow("first group too long") << "1234,567" << false << 0.0;
        QTest::newRow("leading separator") << ",123" << false << 0.0;
        QTest::newRow("separator after point") << "1.234,567" << false << 0.0;
        QTest::newRow("inner blank") << "1 234" << false << 0.0;
        QTest::newRow("tab") << "\t5" << false << 0.0;
        QTest::newRow("sign twice") << "--5" << false << 0.0;
    }
    void numeric_entry()
    {
        QFETCH(QString, entry);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        const EntryValue read = ReadNumericEntry(entry.toStdString());
        QCOMPARE(read.kind == EntryKind::Value, numeric);
        if (numeric) {
            QCOMPARE(read.value, value);
            // -0.0 compares equal to 0.0, so the comparison above cannot see a negative zero from
            // "-0"; the sign bit has to be looked at.
            QVERIFY(!std::signbit(read.value) || read.value != 0.0);
        }
    }

    void overflowing_entries_are_numeric_but_not_values()
    {
        // The entries reach the overflow in different ways: by a plain exponent, with a minus just
        // beyond the largest double (about 1.8E308), with a group separator, and with an exponent
        // that does not itself fit in 32 bits.
        for (const char* entry : {"1E999", "-1E309", "1,000E400", "99999999999999999999999e99999999999999"}) {
            const EntryValue read = ReadNumericEntry(entry);
            QVERIFY2(read.kind == EntryKind::Overflow, entry);
            QVERIFY(IsNumericEntry(entry));
        }
    }

    void locale_with_point_groups_and_comma_decimals()
    {
        QCOMPARE(ReadNumericEntry("1.234,50", kGerman).value, 1234.5);
        QCOMPARE(ReadNumericEntry("-1.027,71", kGerman).value, -1027.71);
        QCOMPARE(ReadNumericEntry(",5", kGerman).value, 0.5);
        QVERIFY(!IsNumericEntry("1.5", kGerman)); // a point is a group separator here
        // The comma is the decimal separator here, so the point comes after it, where no group
        // separator may stand.
        QVERIFY(!IsNumericEntry("1,234.50", kGerman));
        // The text in between is "-1.234.567,89", so the third decimal is gone and the value read
        // back is the rounded one.
        QCOMPARE(ReadNumericEntry(FormatStandard(-1234567.891, kGerman), kGerman).value, -1234567.89);
    }

    void blank_group_separators_are_interchangeable_data()
    {
        QTest::addColumn<QString>("group"); // the locale's separator
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("value"); // -1: not numeric
        const QString narrow = QString::fromUtf8("\u202f"); // French
        const QString noBreak = QString::fromUtf8("\u00a0");
        QTest::newRow("French separator typed as an ordinary blank") << narrow << "10 000,50" << 10000.5;
        QTest::newRow("French separator as shown") << narrow << "10" + narrow + "000,50" << 10000.5;
        QTest::newRow("French separator typed as no-break spaces")
            << narrow << "1" + noBreak + "000" + noBreak + "000" << 1e6;
        QTest::newRow("mixed blanks") << narrow << "-1 000" + narrow + "000" << -1e6;
        QTest::newRow("no-break space locale, ordinary blank typed") << noBreak << "10 000" << 1e4;
        QTest::newRow("space locale, narrow space typed") << " "
                                                          << "10" + narrow + "000" << 1e4;
        QTest::newRow("two blanks are no separator") << narrow << "10  000" << -1.0;
        QTest::newRow("a group of two is still wrong") << narrow << "10 00" << -1.0;
        // Blanks stand in for each other, but not for a separator that is no blank.
        QTest::newRow("a blank where the separator is a point") << "."
                                                                << "10 000" << -1.0;
    }
    void blank_group_separators_are_interchangeable()
    {
        QFETCH(QString, group);
        QFETCH(QString, entry);
        QFETCH(double, value);
        const EntryValue read = ReadNumericEntry(entry.toStdString(), NumberLocale{group.toStdString(), ","});
        // -1.0 marks a refused entry, so no row may use it as a real value.
        QCOMPARE(read.kind == EntryKind::Value, value != -1.0);
        if (value != -1.0)
            QCOMPARE(read.value, value);
    }

    void rounding_agrees_with_the_shortest_text_everywhere()
    {
        // Random values of every magnitude the formats meet, and values at and next to the
        // ties of the second and fourth decimal, where rounding the binary value would differ.
        std::mt19937_64 random(20261220);
        // The seed is fixed, so runs repeat, but the standard leaves the algorithm of the
        // distributions open: another standard library may draw other values from it.
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-5, 17);
        std::uniform_int_distribution<long long> cents(0, 9'000'000'000'000LL);
        std::vector<double> values;
        // Four values per round make 100,000. The sign alternates, so both directions of rounding
        // away from zero are met.
        for (int k = 0; k < 25000; ++k) {
            const double sign = k % 2 == 0 ? 1.0 : -1.0;
            values.push_back(sign * mantissa(random) * std::pow(10.0, exponent(random)));
            // A whole number plus a half, divided by 100 or 10,000, lies on a tie of the second or
            // fourth decimal: 267 gives 2.675. The shift by up to 29 bits spreads the ties over
            // small and large amounts, which an even draw up to 9,000,000,000,000 would hardly do.
            const double tie = (static_cast<double>(cents(random) >> (k % 30)) + 0.5) / (k % 3 == 0 ? 10000.0 : 100.0);
            values.push_back(sign * tie);
            // The neighbours of a tie must fall to their own side: the double just below 2.675
            // gives 2.67, the one just above 2.68.
            values.push_back(sign * std::nextafter(tie, 0.0));
            values.push_back(sign * std::nextafter(tie, 1e300));
        }
        auto agree = [](const std::string& formatted, const std::string& reference, double value) {
            if (formatted == reference)
                return true;
            // QVERIFY would report only its expression. Seventeen significant digits identify the
            // double, so a failing value can be tried again alone.
            qWarning("%.17g gives %s, not %s", value, formatted.c_str(), reference.c_str());
            return false;
        };
        // The writer's texts and fields, in the plain locale, in one whose separators take
        // several bytes, and without grouping (CSV files), written into a buffer of exactly
        // the room it asks for, and never before it.
        const NumberWriter plain;
        const NumberWriter narrowBlank(kNarrowBlank);
        const NumberWriter ungrouped(NumberLocale{"", "."});
        std::vector<char> buffer;
        bool overran = false;
        auto written = [&](const NumberWriter& writer, std::size_t width, auto write) {
            // The buffer is one guard byte, the width, the room the writer asks for, and another
            // guard byte. It is refilled for each call, so a text cannot pass on what an earlier
            // call left behind.
            buffer.assign(1 + width + writer.Room() + 1, '#');
            char* const end = write(writer, buffer.data() + 1);
            // The flag stays set once a guard byte has changed, so one check after the loop covers
            // all the writes.
            overran = overran || buffer.front() != '#' || buffer.back() != '#';
            return std::string(buffer.data() + 1, end);
        };
        for (const double value : values) {
            // The expected rate follows the rule in two steps: round to four decimals, then drop
            // one zero at the end, never two (6.0000 gives 6.000).
            std::string rate = ReferenceRounding(value, 4);
            if (rate.back() == '0')
                rate.pop_back();
            const std::string standard = ReferenceRounding(value, 2);
            const std::string count = ReferenceRounding(value, 0);
            QVERIFY(agree(FormatStandard(value), standard, value));
            QVERIFY(agree(FormatCount(value), count, value));
            QVERIFY(agree(FormatRate(value), rate, value));

            // Gives widths from 8 to 19 that depend on the value alone. For 1234.5 the product is
            // 8641.5, the remainder 1.5 and the width 9, so "1,234.50" gets one blank; long texts
            // exceed the width and test the uncut case.
            const std::size_t width = 8 + static_cast<std::size_t>(std::fabs(std::fmod(value * 7, 12.0)));
            for (const NumberWriter* writer : {&plain, &narrowBlank}) {
                const bool narrow = writer == &narrowBlank;
                const std::string expectedStandard = narrow ? WithSeparators(standard) : standard;
                const std::string expectedCount = narrow ? WithSeparators(count) : count;
                QVERIFY(agree(written(*writer, 0, [&](const NumberWriter& w, char* p) { return w.Standard(p, value); }),
                              expectedStandard, value));
                QVERIFY(agree(written(*writer, 0, [&](const NumberWriter& w, char* p) { return w.Count(p, value); }),
                              expectedCount, value));
                // FixedField supplies the expected padding, so the writer must count characters as
                // it does, even where a separator takes three bytes.
                QVERIFY(agree(written(*writer, width,
                                      [&](const NumberWriter& w, char* p) { return w.StandardField(p, value, width); }),
                              FixedField(expectedStandard, width), value));
                QVERIFY(agree(written(*writer, width,
                                      [&](const NumberWriter& w, char* p) { return w.CountField(p, value, width); }),
                              FixedField(expectedCount, width), value));
            }
            std::string plainStandard = standard;
            std::erase(plainStandard, ',');
            // A list puts the separator before its value, even the first, as the expected text
            // shows. The width of 1 makes room for that one byte beyond what the number needs.
            QVERIFY(agree(written(ungrouped, 1,
                                  [&](const NumberWriter& w, char* p) { return w.StandardList(p, &value, 1, ','); }),
                          "," + plainStandard, value));

            // The inline forms the report and CSV files are written with: in a field as wide
            // as the text, one narrower (where it is written the general way) and a wider one.
            for (const NumberWriter* writer : {&plain, &narrowBlank, &ungrouped}) {
                const std::string expected = writer == &plain ? standard
                    : writer == &narrowBlank                  ? WithSeparators(standard)
                                                              : plainStandard;
                // Widths are counted in characters; the byte size would be too large for the
                // locale with three-byte separators, and the field would no longer be exactly as
                // wide as the text.
                const std::size_t length = TextLength(expected);
                // One less cannot wrap below zero, as the shortest text, "0.00", has four
                // characters.
                for (const std::size_t field : {length, length - 1, width})
                    QVERIFY(agree(written(*writer, field,
                                          [&](const NumberWriter& w, char* p) {
                                              return QuickFields(w).StandardField(p, value, field);
                                          }),
                                  FixedField(expected, field), value));
                QVERIFY(
                    agree(written(*writer, 0,
                                  [&](const NumberWriter& w, char* p) { return QuickFields(w).Standard(p, value); }),
                          expected, value));
            }
            // Counts as the periods are written: whole numbers, in their field and alone.
            const auto period = static_cast<std::uint64_t>(std::fmod(std::fabs(value), 1e15));
            // The period is below 1e15 and so exact as a double, which lets the reference for
            // doubles serve for whole numbers too.
            const std::string grouped = ReferenceRounding(static_cast<double>(period), 0);
            std::string ungroupedPeriod = grouped;
            std::erase(ungroupedPeriod, ',');
            // For a single digit the narrower field has a width of zero, and the digit must still
            // be written.
            for (const std::size_t field : {grouped.size(), grouped.size() - 1, width})
                QVERIFY(agree(written(plain, field,
                                      [&](const NumberWriter& w, char* p) {
                                          return QuickFields(w).CountField(p, period, field);
                                      }),
                              FixedField(grouped, field), value));
            QVERIFY(agree(written(ungrouped, 0,
                                  [&](const NumberWriter& w, char* p) { return QuickFields(w).Count(p, period); }),
                          ungroupedPeriod, value));
        }
        QVERIFY(!overran);
    }

    void writer_fields_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrowBlank");
        QTest::addColumn<QString>("field");
        QTest::newRow("right-aligned") << -1027.71 << 14 << false << "     -1,027.71";
        QTest::newRow("exactly as wide as the field") << 100000010050.0 << 18 << false << "100,000,010,050.00";
        QTest::newRow("wider than the field: never cut") << 100000000000.0 << 14 << false << "100,000,000,000.00";
        // The text has 12 characters, so two blanks fill the field of 14. Its separators make it
        // 16 bytes long; a count of bytes would add none.
        QTest::newRow("separators counted as characters, not bytes")
            << 1234567.5 << 14 << true << QString::fromUtf8("  1 234 567,50");
        QTest::newRow("more blanks than one run") << 0.5 << 40 << false << QString(36, ' ') + "0.50";
        // 21 digits, six separators and ".00" make 30 characters, so three blanks lead.
        QTest::newRow("large value, written the exact way")
            << 1e20 << 33 << false << "   100,000,000,000,000,000,000.00";
        QTest::newRow("zero in a field of zero") << 0.0 << 0 << false << "0.00";
    }
    void writer_fields()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(bool, narrowBlank);
        QFETCH(QString, field);
        const NumberWriter writer(narrowBlank ? kNarrowBlank : NumberLocale{});
        std::string buffer(static_cast<std::size_t>(width) + writer.Room(), '#');
        char* const end = writer.StandardField(buffer.data(), value, static_cast<std::size_t>(width));
        // The writer marks the end by the pointer it returns, not by a terminating zero, and the
        // distance is in bytes, hence the conversion from UTF-8.
        QCOMPARE(QString::fromUtf8(buffer.data(), end - buffer.data()), field);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, writer.Count(buffer.data(), std::nan("")));
    }

    void formatted_texts_read_back_as_the_rounded_value_data()
    {
        QTest::addColumn<double>("value");
        // The row names use 17 significant digits so that different doubles cannot share a name.
        for (const double v : {0.0, 0.005, -0.005, 1.005, 2.675, 1027.7057, 123456789.125, 1e15, 1e22, 1e300})
            QTest::addRow("%.17g", v) << v;
    }
    void formatted_texts_read_back_as_the_rounded_value()
    {
        QFETCH(double, value);
        for (const NumberLocale& locale : {NumberLocale{}, kGerman}) {
            const std::string standard = FormatStandard(value, locale);
            const EntryValue back = ReadNumericEntry(standard, locale);
            QCOMPARE(back.kind, EntryKind::Value);
            // Formatting the value read back must change nothing, so a text that is saved and read
            // again does not drift.
            QCOMPARE(FormatStandard(back.value, locale), standard);
            // Half a unit of the second decimal is the most that rounding may move the value:
            // 0.005 shows as 0.01. The relative part allows for the spacing of doubles, which for
            // 1e22 is far wider than a cent.
            QVERIFY(std::fabs(back.value - value) <= 0.005 + std::fabs(value) * 1e-15);
            const std::string rate = FormatRate(value, locale);
            // The number of decimals must survive as well: 1,027.7057 keeps its fourth, and a rate
            // shown with three gets three again.
            QCOMPARE(FormatRate(ReadNumericEntry(rate, locale).value, locale), rate);
        }
    }
};

// Nothing here needs a window, so the tests run without a GUI application. The include below
// brings in the meta-object code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
