// The viewer's display lines: long lines broken at the bound, everything else as in the file,
// and the slices in which the text box is filled.

#include "ui/documents/displaytext.h"

#include <QTest>

using namespace calverdon;

namespace {

// All of a text's display lines at once.
QString Displayed(const QString& text)
{
    DisplaySlices slices(text);
    QString shown;
    while (!slices.AtEnd())
        shown += slices.Next(1 << 30, 1 << 30);
    return shown;
}

const qsizetype kBound = kDisplayLineBound;

} // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
private slots:
    void long_lines_are_broken_at_the_bound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString bound(kBound, 'a');
        QTest::newRow("an empty text") << QString() << QString();
        QTest::newRow("short lines keep their own line ends") << QString("a\r\nb\nc\rd") << QString("a\r\nb\nc\rd");
        QTest::newRow("empty lines are kept") << QString("\r\n\r\n\n") << QString("\r\n\r\n\n");
        QTest::newRow("a line as long as the bound") << bound + "\r\n" << bound + "\r\n";
        QTest::newRow("one character more goes on in the next line") << bound + "b\r\nc" << bound + "\nb\r\nc";
        QTest::newRow("two and a half bounds without a line end")
            << bound + bound + "bb" << bound + "\n" + bound + "\nbb";
        QTest::newRow("the bound falls just before a CR LF") << bound + "\r\nx" << bound + "\r\nx";
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("a character of two units is never split")
            << QString(kBound - 1, 'a') + smiley + "z" << QString(kBound - 1, 'a') + "\n" + smiley + "z";
    }
    void long_lines_are_broken_at_the_bound()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Displayed(text), shown);
    }

    void slices_hold_whole_display_lines()
    {
        const QString text = QString("one\r\ntwo\r\n") + QString(kBound + 3, 'l') + "\r\nlast";
        const QStringList lines = {"one\r\n", "two\r\n", QString(kBound, 'l') + "\n", "lll\r\n", "last"};

        DisplaySlices byLine(text);
        QStringList got;
        while (!byLine.AtEnd())
            got << byLine.Next(1, 100); // at least one line, however small the slice
        QCOMPARE(got, lines);

        DisplaySlices byTwo(text);
        QCOMPARE(byTwo.Next(1 << 20, 2), lines[0] + lines[1]);
        QCOMPARE(byTwo.Next(6, 100), lines[2]); // the characters are taken up by one line
        QCOMPARE(byTwo.Next(1 << 20, 100), lines[3] + lines[4]);
        QVERIFY(byTwo.AtEnd());
        QCOMPARE(byTwo.Next(1 << 20, 100), QString());
    }
};

QTEST_GUILESS_MAIN(TestDisplayText)
#include "test_displaytext.moc"
