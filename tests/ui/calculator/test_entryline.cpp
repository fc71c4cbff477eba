// What an edit of an entry box keeps of a pasted text, and how the entry then reads in an
// English and in a French locale (group separator a narrow no-break space, which a typed
// blank stands for).

#include "core/format/numeric_entry.h"
#include "ui/calculator/entryline.h"

#include <QTest>

using namespace calverdon;

namespace {

// "not numeric", or the value read.
QString Reading(const QString& entry, const NumberLocale& locale)
{
    // Every kind of result other than a value reads as "not numeric". Fifteen significant digits
    // show the numbers of this test without rounding noise, 1000.5 as "1000.5".
    const EntryValue read = ReadNumericEntry(entry.toStdString(), locale);
    return read.kind == EntryKind::Value ? QString::number(read.value, 'g', 15) : QStringLiteral("not numeric");
}

// The group separator comes first, then the decimal separator. The comma changes its role between
// the two locales, so one kept text can be a number in one and not in the other.
const NumberLocale kEnglish{",", "."};
const NumberLocale kFrench{"\u202f", ","};

} // namespace

class TestEntryLine : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the test of the same name without "_data", then runs that test once
    // for each row.
    void a_pasted_text_keeps_the_number_and_nothing_invisible_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("english"); // the kept entry read
        QTest::addColumn<QString>("french");
        const QString notNumeric = QStringLiteral("not numeric");
        QTest::newRow("a spreadsheet cell, with its line end") << "10000\n"
                                                               << "10000"
                                                               << "10000"
                                                               << "10000";
        QTest::newRow("a line with CR LF, a tab before") << "\t100\r\n"
                                                         << "100"
                                                         << "100"
                                                         << "100";
        // Only the line end and the escape character go. The blanks next to them are kept, and
        // both locales read the number in spite of them.
        QTest::newRow("controls beyond blanks at the ends") << "\n 100 \x1b"
                                                            << " 100 "
                                                            << "100"
                                                            << "100";
        QTest::newRow("a Unicode line separator, a next-line control")
            << QString("100") + QChar(QChar::LineSeparator) + QChar(0x85) << "100"
            << "100"
            << "100";
        // A tab between digits is kept on purpose: dropping it would join two cells into 100250, a
        // number nobody entered.
        QTest::newRow("two cells of a row: not one number in any locale") << "100\t250"
                                                                          << "100\t250" << notNumeric << notNumeric;
        QTest::newRow("two lines") << "100\n250\n"
                                   << "100\n250" << notNumeric << notNumeric;
        QTest::newRow("two lines of a Windows file") << "100\r\n250"
                                                     << "100\r\n250" << notNumeric << notNumeric;
        // The paragraph separator is treated like a line end: dropped at the ends of a text, kept
        // between digits.
        QTest::newRow("two paragraphs") << QString("100") + QChar(QChar::ParagraphSeparator) + "250"
                                        << QString("100") + QChar(QChar::ParagraphSeparator) + "250" << notNumeric
                                        << notNumeric;
        // An ordinary blank is not touched by the cleaning; the locale alone decides whether it
        // groups digits.
        QTest::newRow("a blank between them is the French group separator") << "100 250"
                                                                            << "100 250" << notNumeric << "100250";
        QTest::newRow("left-to-right mark before") << QString(QChar(0x200e)) + "100"
                                                   << "100"
                                                   << "100"
                                                   << "100";
        // Unlike line ends and tabs, these invisible format characters are dropped between digits
        // too, because they separate nothing the user could see.
        QTest::newRow("right-to-left mark and zero-width space inside")
            << QString("1") + QChar(0x200f) + "0" + QChar(0x200b) + "0"
            << "100"
            << "100"
            << "100";
        QTest::newRow("a byte order mark inside") << QString("10") + QChar(0xfeff) + "0"
                                                  << "100"
                                                  << "100"
                                                  << "100";
        // With the soft hyphen gone the text is "1000,5": the comma is the decimal separator in
        // French, but no valid group separator there in English.
        QTest::newRow("a soft hyphen in the groups") << QString("1") + QChar(0xad) + "000,5"
                                                     << "1000,5" << notNumeric << "1000.5";
        QTest::newRow("an embedding around the number") << QString(QChar(0x202b)) + "-5" + QChar(0x202c) << "-5"
                                                        << "-5"
                                                        << "-5";
        // This character takes two QChars, so the pasted text has size 4. Both halves must go, and
        // the cursor must move back from 4 to 2.
        QTest::newRow("a language tag beyond the Basic Multilingual Plane")
            << QString("12") + QString::fromUcs4(U"\U000E0041") << "12"
            << "12"
            << "12";
        // The line end must count as leading although a format character stands between it and the
        // digit.
        QTest::newRow("a format character between a line end and the number") << QString("\n") + QChar(0x2060) + "7"
                                                                              << "7"
                                                                              << "7"
                                                                              << "7";
    }
    void a_pasted_text_keeps_the_number_and_nothing_invisible()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, english);
        QFETCH(QString, french);
        // The cursor starts behind the last character, as after a paste, and must end behind the
        // last one kept: for "\t100\r\n" it goes from 6 to 3.
        int cursor = static_cast<int>(pasted.size());
        const QString clean = CleanEntryText(pasted, cursor);
        QCOMPARE(clean, kept);
        QCOMPARE(cursor, static_cast<int>(kept.size()));
        // Reading the cleaned text shows that the cleaning and the number reader agree on what may
        // remain in an entry.
        QCOMPARE(Reading(clean, kEnglish), english);
        QCOMPARE(Reading(clean, kFrench), french);
    }

    // The cursor moves back by the number of characters removed before it; those removed after it
    // do not count.
    void the_cursor_stays_between_the_same_characters()
    {
        // Of the two characters removed, only the mark lies before the cursor, so 3 becomes 2; the
        // line end behind it changes nothing.
        int cursor = 3; // after the mark and "12"
        QCOMPARE(CleanEntryText(QString(QChar(0x200e)) + "123\n", cursor), QString("123"));
        QCOMPARE(cursor, 2);
        // At the very start nothing lies before the cursor, so it must stay at 0 and not become
        // negative when the tab goes.
        cursor = 0;
        QCOMPARE(CleanEntryText(QString("\t") + "9" + QChar(0x200b), cursor), QString("9"));
        QCOMPARE(cursor, 0);
    }
};

// No application object is created: the functions tested work on strings and a locale passed in,
// without widgets or an event loop.
QTEST_APPLESS_MAIN(TestEntryLine)
#include "test_entryline.moc"
