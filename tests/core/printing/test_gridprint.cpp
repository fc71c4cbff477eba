// Printing the schedule (PrintGrid) on a recording printer and wait window.

#include "core/jobs/jobcommand.h"
#include "core/printing/gridprint.h"
#include "core/printing/textprint.h"
#include "support/printing/recording_printer.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace calverdon;
using test::Q;
using test::RecordingJobWait;
using test::RecordingPrinter;

namespace {

using Journal = std::vector<std::string>;

// A schedule as the Detail window holds it: its rows and the terms its closing lines show.
struct Schedule {
    // Empty until BuildScheduleRows fills it, so a default Schedule prints headings and closing
    // lines with no period rows between them.
    ScheduleRows rows;
    ScheduleTerms terms{10000, 0, -1027.71, 6, 10, 12, false, 1};
};

// Spreads a Schedule over the rows and terms that the library function takes separately. The call
// inside is qualified because this overload hides the library's name from ordinary lookup within
// the unnamed namespace.
std::optional<Message> PrintGrid(const Schedule& s, Printer& printer, JobWait& wait, const NumberLocale& locale)
{
    return calverdon::PrintGrid(s.rows, s.terms, printer, wait, locale);
}

// The rows of `periods` periods from these terms, monthly, paid at the end.
Schedule Built(double pv, double pmt, double rate, long long periods)
{
    Schedule s;
    // These terms feed BuildScheduleRows and are then dropped: s.terms keeps its defaults. The
    // closing lines of a built schedule therefore read 12.00 periods a year and 6.000%, whatever
    // rate its rows were computed with.
    ScheduleTerms terms{pv, 0, pmt, rate, static_cast<double>(periods), 12, false, 1};
    BuildScheduleRows(terms, periods, {}, s.rows);
    return s;
}

// Rows counting the periods: 1.00 paid in each at a rate too small to show interest, so
// that row k reads k, k - 1.00, 1.00, 0.00, k.00, 0.00.
Schedule Counting(int n)
{
    // The rate is a yearly percentage, so even a balance of 30.00 earns about 0.0000025 a month,
    // and the sum over 30 periods stays far below half a cent. Both interest columns thus read
    // 0.00.
    return Built(0, 1, 0.0001, n);
}

std::string Blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// The column widths are 7, 18, 16, 18, 18 and 18, which make 95 characters. Rows whose amounts fit
// have the same length, and the Cancel test relies on that to recognise them.
const std::string kHeading1 = Blanks(7) + Blanks(9) + "Present  " + Blanks(6) + "Payment/  " + Blanks(6)
    + "Interest    " + Blanks(10) + "Future  " + Blanks(9) + "Total    ";
const std::string kHeading2 = " Period" + Blanks(10) + "Value   " + Blanks(6) + "Deposit   " + Blanks(5)
    + "This Period  " + Blanks(10) + "Value   " + Blanks(8) + "Interest  ";

// Landscape pages 15840 twips wide whose printable height takes the heading, its empty
// line, the two column headings, the blank line and two or four rows of Courier New 11.
constexpr double kTwoRowPage = 220 * 8;
// A line that would end exactly at the bottom already goes to the next page, so ten line heights
// hold nine lines: five above the rows and four rows. A fifth row would start at 1980 and end at
// 2200, the page's height.
constexpr double kFourRowPage = 220 * 10;
// Gives 13992: fourteen characters of 132 twips, the width of "Page: WWWWWWWW", back from the
// right edge.
const QString kHeadingX = QString::number(15840 - 14 * 132);

// Builds the journal entry of a line drawn at the left margin in the report font. The text is
// joined on after both arg calls, so nothing in it can be taken for a place marker.
QString At(int page, int y, const std::string& text)
{
    return QString("p%1 y%2 x0 Courier New 11: ").arg(page).arg(y) + QString::fromStdString(text);
}

} // namespace

// The printer and the wait window write to one journal, so a test can compare the order of drawn
// lines, event runs and window steps in a single sequence. PrintGrid returns no message after a
// Cancel as well as after a complete job; handedOver, or EndDoc against KillDoc, tells the two
// apart.
class TestGridPrint : public QObject {
    Q_OBJECT
private slots:
    // Row 1 earns 10,000.00 * 6% / 12 = 50.00. Its payment takes 18 characters in a column 16 wide
    // and is drawn whole, which pushes the later columns two places to the right instead of
    // cutting digits.
    void schedule_filling_one_page_puts_the_closing_lines_on_a_second()
    {
        // Payments of 100,000,000,000.00 are wider than their field, and so are the balances.
        Schedule s = Built(10000, 1e11, 6, 2);
        Journal journal;
        RecordingPrinter printer(journal, kTwoRowPage, 15840);
        RecordingJobWait wait(journal);

        QVERIFY(!PrintGrid(s, printer, wait, {}));

        // The blank that opens page 1 is still in the printer's Arial, while the one on page 2 is
        // already in the report font. Two rows never reach the look at Cancel after a fifth row,
        // so events run just twice: once with the window shown and once before EndDoc.
        const QStringList expected = {
            "caption Please Wait",
            "label Printing Page 1....",
            "show",
            "events",
            "p1 y0 x0 Arial 10:  ",
            "p1 y0 x" + kHeadingX + " Courier New 11: Page: 1",
            At(1, 220, " "),
            At(1, 440, kHeading1),
            At(1, 660, kHeading2),
            At(1, 880, " "),
            At(1, 1100,
               "      1" + Blanks(9) + "10,000.00" + "100,000,000,000.00" + Blanks(13) + "50.00" + "100,000,010,050.00"
                   + Blanks(13) + "50.00"),
            At(1, 1320,
               "      2" + std::string("100,000,010,050.00") + "100,000,000,000.00" + Blanks(4) + "500,000,050.25"
                   + "200,500,010,100.24" + Blanks(4) + "500,000,100.24"),
            "NewPage",
            At(2, 0, " "),
            "p2 y0 x" + kHeadingX + " Courier New 11: Page: 2",
            At(2, 220, " "),
            At(2, 440, " "),
            At(2, 660, " Periods/Year:  12.00"),
            At(2, 880, " Interest Rate: 6.000%"),
            At(2, 1100, " Payment/Deposit Timing: End"),
            "label Printing Page 2....",
            "events", // the last look at Cancel before the job is handed over
            "EndDoc",
            "close",
        };
        QCOMPARE(Q(journal), expected);
        // Pins the width of the expected headings themselves, since a miscounted blank there would
        // otherwise look like a fault of the printing code.
        QCOMPARE(kHeading1.size(), std::size_t(95));
        QCOMPARE(kHeading2.size(), std::size_t(95));
        QCOMPARE(printer.handedOver, 1);
    }

    void page_break_before_a_row_repeats_the_column_headings()
    {
        Schedule s = Counting(6);
        Journal journal;
        RecordingPrinter printer(journal, kFourRowPage, 15840);
        RecordingJobWait wait(journal);

        QVERIFY(!PrintGrid(s, printer, wait, {}));

        const QStringList all = Q(journal);
        const qsizetype second = all.indexOf("NewPage");
        const std::string row5 = "      5" + Blanks(14) + "4.00" + Blanks(12) + "1.00" + Blanks(14) + "0.00"
            + Blanks(14) + "5.00" + Blanks(14) + "0.00";
        // The wait window's label changes after the new page has its headings and before the row
        // that caused the break is drawn.
        const QStringList page2 = {
            "NewPage",
            At(2, 0, " "),
            "p2 y0 x" + kHeadingX + " Courier New 11: Page: 2",
            At(2, 220, " "),
            At(2, 440, kHeading1),
            At(2, 660, kHeading2),
            At(2, 880, " "),
            "label Printing Page 2....",
            At(2, 1100, row5),
            "events", // after row 5
        };
        QCOMPARE(all.mid(second, page2.size()), page2);
        // The closing lines run onto page 3, which gets its heading but no column headings.
        const qsizetype third = all.lastIndexOf("NewPage");
        QCOMPARE(all.mid(third),
                 (QStringList{"NewPage", At(3, 0, " "), "p3 y0 x" + kHeadingX + " Courier New 11: Page: 3",
                              At(3, 220, " "), At(3, 440, " Interest Rate: 6.000%"),
                              At(3, 660, " Payment/Deposit Timing: End"), "label Printing Page 3....", "events",
                              "EndDoc", "close"}));
    }

    // A Cancel takes effect at the next row number divisible by five, or, where none is left, at
    // the final look after the closing lines. With 12 rows, a press in row 6 stops after row 10,
    // but one in row 11 lets row 12 and the closing lines be drawn first.
    void cancel_is_looked_at_after_every_fifth_row_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pressedDuring"); // 0: never
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("during row 1: after row 5") << 12 << 1 << 5 << false;
        QTest::newRow("during row 4: after row 5") << 12 << 4 << 5 << false;
        QTest::newRow("during row 5: after row 5") << 12 << 5 << 5 << false;
        QTest::newRow("during row 6: after row 10") << 12 << 6 << 10 << false;
        QTest::newRow("after the last fifth row: drawn to the end, withdrawn before the printer has it")
            << 12 << 11 << 12 << false;
        QTest::newRow("fewer than five rows: withdrawn before the printer has it") << 4 << 1 << 4 << false;
        QTest::newRow("no Cancel: the printer has the whole job") << 12 << 0 << 12 << true;
    }
    // Presses Cancel from inside the drawing of a chosen row and checks where the job stops. With
    // 12 rows and a press in row 11, events run four times: at the start, after rows 5 and 10, and
    // before the job would be handed over.
    void cancel_is_looked_at_after_every_fifth_row()
    {
        QFETCH(int, rows);
        QFETCH(int, pressedDuring);
        QFETCH(int, lastRow);
        QFETCH(bool, handedOver);
        Schedule s = Counting(rows);
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fontName = "Times New Roman";
        printer.italic = true;
        RecordingJobWait wait(journal);
        int printedRows = 0;
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // The order of the conditions matters: the count goes up last, so it counts period
            // rows alone. Page heading and closing lines fail on length, the first column heading
            // on its seven leading blanks, the second on its text. The count starts at 1, so a
            // pressedDuring of 0 matches no row.
            if (line.text.size() == 95 && line.text.substr(0, 7) != kHeading1.substr(0, 7) && line.text != kHeading2
                && ++printedRows == pressedDuring)
                wait.token.Cancel();
        };

        QVERIFY(!PrintGrid(s, printer, wait, {}));

        QCOMPARE(printedRows, lastRow);
        QCOMPARE(printer.handedOver, handedOver ? 1 : 0);
        QCOMPARE(Q(journal).contains("KillDoc"), !handedOver);
        QCOMPARE(Q(journal).contains("EndDoc"), handedOver);
        QCOMPARE(journal.back(), std::string("close"));
        // Events run after every fifth row, and once more before the job is handed over.
        QCOMPARE(wait.eventRuns, 1 + lastRow / 5 + (lastRow == rows ? 1 : 0));
        // The journal ends with events, then EndDoc or KillDoc, then close: nothing is drawn
        // between the last look at Cancel and the decision it leads to.
        QCOMPARE(journal.at(journal.size() - 3), std::string("events"));
        // The job clears the Cancel it has answered; left pending, it would stop the next job that
        // uses the same wait window.
        QVERIFY(!wait.token.Cancelled());
        if (lastRow == rows)
            QCOMPARE(printer.lines.back().text, std::string(" Payment/Deposit Timing: End"));
        // The printer's settings come back on the cancelled path as well as on the completed one.
        QCOMPARE(int(printer.orientation), 1);
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        QVERIFY(printer.italic);
    }

    // Page 5 holds rows 17 to 20. The Cancel pressed in row 17 is noticed after row 20, just
    // before a sixth page would begin, which gives four page breaks and 20 as the last row drawn.
    void pages_are_drawn_with_events_between_them()
    {
        // 30 rows on pages of four: every page is drawn while window events keep running,
        // and a Cancel on page 5 leaves the printer with nothing.
        Schedule s = Counting(30);
        Journal journal;
        RecordingPrinter printer(journal, kFourRowPage, 15840);
        RecordingJobWait wait(journal);
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            if (line.page == 5 && line.text.starts_with("     17 "))
                wait.token.Cancel();
        };

        QVERIFY(!PrintGrid(s, printer, wait, {}));

        const QStringList all = Q(journal);
        qsizetype previous = all.indexOf("NewPage");
        for (qsizetype next = all.indexOf("NewPage", previous + 1); next >= 0;
             next = all.indexOf("NewPage", next + 1)) {
            // Pages 2, 3 and 4 hold rows 5 to 8, 9 to 12 and 13 to 16, so each has one row
            // divisible by five (5, 10 and 15) after which events run.
            QVERIFY2(all.mid(previous, next - previous).contains("events"), qPrintable(QString::number(next)));
            previous = next;
        }
        QCOMPARE(all.count("NewPage"), 4);
        QCOMPARE(printer.lines.back().text.substr(0, 7), std::string("     20"));
        QCOMPARE(printer.handedOver, 0);
        QVERIFY(!all.contains("EndDoc"));
    }

    void closing_lines_show_the_terms_data()
    {
        QTest::addColumn<double>("peryr");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("begin");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("monthly, end") << 12.0 << 6.0 << false << false
                                      << QStringList{" ", " Periods/Year:  12.00", " Interest Rate: 6.000%",
                                                     " Payment/Deposit Timing: End"};
        // The rate shows at least three decimals and a fourth when it has one: 6 reads 6.000 and
        // 7.2505 stays whole. Periods per year keep two decimals.
        QTest::newRow("begin, four decimals, the locale's separators")
            << 1000.0 << 7.2505 << true << true
            << QStringList{" ", " Periods/Year:  1.000,00", " Interest Rate: 7,2505%",
                           " Payment/Deposit Timing: Begin"};
    }
    void closing_lines_show_the_terms()
    {
        QFETCH(double, peryr);
        QFETCH(double, rate);
        QFETCH(bool, begin);
        QFETCH(bool, german);
        QFETCH(QStringList, lines);
        Schedule s = Counting(1);
        // Changed after the rows were built, so these terms affect the closing lines and leave the
        // single row as it was.
        s.terms.Peryr = peryr;
        s.terms.InterestRate = rate;
        s.terms.BeginMode = begin;
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);

        // The first string separates thousands and the second marks the decimals, as in 1.000,00;
        // a default NumberLocale writes 10,000.00.
        QVERIFY(!PrintGrid(s, printer, wait, german ? NumberLocale{".", ","} : NumberLocale{}));
        QStringList last;
        for (std::size_t k = printer.lines.size() - 4; k < printer.lines.size(); ++k)
            last << QString::fromStdString(printer.lines[k].text);
        QCOMPARE(last, lines);
    }

    void header_only_schedule_prints_headings_and_closing_lines()
    {
        Schedule s; // Periods 0.4: no period rows
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);
        QVERIFY(!PrintGrid(s, printer, wait, {}));
        // Three lines for the page heading (blank, page number, blank), three for the column
        // headings with their blank line, and four closing lines. The column headings thus start
        // at index 3.
        QCOMPARE(printer.lines.size(), std::size_t(3 + 3 + 4));
        QCOMPARE(printer.lines[3].text, kHeading1);
    }

    void printer_failure_is_reported_with_its_description()
    {
        Schedule s = Counting(8);
        Journal journal;
        RecordingPrinter printer(journal);
        // Lines count from 1 and six of them head the page, so the ninth is the third row.
        printer.failAtLine = 9; // row 3
        RecordingJobWait wait(journal);

        const std::optional<Message> message = PrintGrid(s, printer, wait, {});
        QVERIFY(message);
        QCOMPARE(*message, WarningMessage("Error printing detail grid. The printer is out of paper.", "Grid Error"));
        QVERIFY(!wait.shown);
        QVERIFY(!printer.JobRunning());
        QVERIFY(Q(journal).contains("KillDoc"));
        QCOMPARE(int(printer.orientation), 1);
        QCOMPARE(printer.fontName, std::string("Arial"));
    }

    void two_jobs_in_a_row_each_restore_what_they_found()
    {
        QTemporaryDir dir;
        const std::string path = (dir.path() + "/CV4711.tmp").toStdString();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // PrintTextFile opens the file.
        std::ofstream(path, std::ios::binary) << "Case 1\r\n";
        Journal journal;
        RecordingPrinter printer(journal);
        printer.orientation = kLandscape;
        printer.fontName = "Times New Roman";
        printer.fontSize = 14.0F;
        printer.underline = true;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(path, printer, wait));
        QCOMPARE(int(printer.orientation), 2);
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        QCOMPARE(printer.fontSize, 14.0F);
        QVERIFY(printer.underline);

        // The user changes the printer between the two jobs.
        printer.orientation = kPortrait;
        printer.fontName = "Arial";
        printer.fontSize = 9.0F;
        printer.underline = false;
        printer.bold = true;
        Schedule s = Counting(3);
        // The second job has to save the printer afresh; settings kept from the first would bring
        // back landscape and underlined Times New Roman.
        QVERIFY(!PrintGrid(s, printer, wait, {}));
        QCOMPARE(int(printer.orientation), 1);
        QCOMPARE(printer.fontName, std::string("Arial"));
        QCOMPARE(printer.fontSize, 9.0F);
        QVERIFY(printer.bold && !printer.underline);
        QCOMPARE(Q(journal).count("EndDoc"), 2);
    }

    void print_command_while_a_document_prints_is_busy()
    {
        QTemporaryDir dir;
        const std::string path = (dir.path() + "/Calverdo.txt").toStdString();
        std::ofstream(path, std::ios::binary) << "one\ntwo\n";
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);
        Schedule s = Counting(3);
        std::optional<Message> refused;
        // While the document prints, the Detail window's Print is pressed.
        wait.onEvents = [&](int run) {
            // RunJobCommand refuses without calling the lambda, so no schedule line gets into the
            // document being drawn on the same printer. Testing for one run number makes the
            // attempt happen once.
            if (run == 2)
                refused = RunJobCommand([&] { return PrintGrid(s, printer, wait, {}); });
        };

        QVERIFY(!RunJobCommand([&] { return PrintTextFile(path, printer, wait); }));
        QVERIFY(refused);
        QCOMPARE(*refused, WarningMessage("Printing in progress.  Please try again when finished.", "BUSY"));
        QCOMPARE(Q(test::Texts(printer.lines)), (QStringList{" ", "Page: 1", " ", "one", "two"}));
        QVERIFY(!JobCommandRunning());
    }
};

// The guiless main is enough because printer and wait window are recorders that need no GUI
// application.
QTEST_GUILESS_MAIN(TestGridPrint)
#include "test_gridprint.moc"
