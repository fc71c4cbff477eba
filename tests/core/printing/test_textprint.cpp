// Printing text documents (PrintTextFile) on a recording printer and wait window.

#include "core/jobs/canceltoken.h"
#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "support/printing/recording_printer.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>

using namespace calverdon;
using test::Q;
using test::RecordingJobWait;
using test::RecordingPrinter;

namespace {

using Journal = std::vector<std::string>;

// A page of the recording printer that holds the heading, its empty line and three lines of
// Courier New 11 (220 twips each): the fourth line would end at the bottom.
constexpr double kThreeLinePage = 220 * 6;

// The text a heading is expected to leave in the journal. The first arg() fills both %1 places
// with the page number and the second fills %2, so page 1 gives "p1 y0 x9672 Courier New 11: Page:
// 1". The x is the 11520 twips of paper width less 14 characters of 132 twips, the width of a
// Courier New 11 character.
QString Heading(int page)
{
    return QString("p%1 y0 x%2 Courier New 11: Page: %1").arg(page).arg(11520 - 14 * 132);
}

} // namespace

// Printer and wait window write to one shared journal, so a test can check the order of steps
// across the two, such as whether the job is killed before the window closes. Slots ending in
// _data supply the rows for the slot of the same name.
class TestTextPrint : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The globals outlive a single test, so they are
    // reset here to keep one from affecting the next. LicensePath is only a name at this point; a
    // test that needs the file writes it.
    void init()
    {
        Globals() = AppGlobals{};
        QVERIFY(dir.isValid());
        Globals().LicensePath = Path("License.txt");
    }

    void document_prints_line_by_line_with_page_headings()
    {
        const std::string path = Write("Calverdo.txt", "one\r\ntwo\r\nthree\r\nfour\r\n");
        Journal journal;
        RecordingPrinter printer(journal, 11520, kThreeLinePage);
        // Starting in landscape lets the check at the end tell a restored orientation from one
        // left in portrait.
        printer.orientation = kLandscape;
        RecordingJobWait wait(journal);

        // An empty result means there is no message to show. Cancelled jobs return the same, so
        // the journal has to tell the outcomes apart.
        QVERIFY(!PrintTextFile(path, printer, wait));

        // The blank at y0 does not move the position down: the heading follows at y0 too, and its
        // empty line takes y220. With lines at y440, y660 and y880, a fourth would start at 1100
        // and end at 1320, exactly the page height, so "four" moves to page 2. The label changes
        // only after that page's heading is printed.
        const QStringList expected = {
            "caption Please Wait",
            "label Printing Page 1....",
            "show",
            "events",
            "p1 y0 x0 Arial 10:  ",
            Heading(1),
            "p1 y220 x0 Courier New 11:  ",
            "p1 y440 x0 Courier New 11: one",
            "events",
            "p1 y660 x0 Courier New 11: two",
            "events",
            "p1 y880 x0 Courier New 11: three",
            "events",
            "NewPage",
            "p2 y0 x0 Courier New 11:  ",
            Heading(2),
            "p2 y220 x0 Courier New 11:  ",
            "label Printing Page 2....",
            "p2 y440 x0 Courier New 11: four",
            "events",
            "events", // the last look at Cancel before the job is handed over
            "EndDoc",
            "close",
        };
        QCOMPARE(Q(journal), expected);
        // Printed in portrait; the printer is left as it was found.
        QCOMPARE(int(printer.orientation), 2);
        QCOMPARE(printer.fontName, std::string("Arial"));
        QVERIFY(!wait.shown);
    }

    // A line ending closes a line and does not open another, so "a\r\nb\r\n" gives two lines, not
    // three. In the row of blanks, the first and last pairs each close an empty line, which gives
    // "", "  x  " and "".
    void lines_are_read_as_they_are_on_disk_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("last line without an ending") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines and blanks are kept")
            << QByteArray("\r\n  x  \r\n\r\n") << QStringList{"", "  x  ", ""};
        // 300 characters come out as one printed line: neither wrapped nor cut at the paper's
        // edge.
        QTest::newRow("a line as long as it is") << QByteArray(300, 'w') << QStringList{QString(300, 'w')};
    }
    void lines_are_read_as_they_are_on_disk()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        const std::string path = Write("Calverdo.txt", content.toStdString());
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(path, printer, wait));
        // The report font's blank line, the heading and its empty line come first.
        QCOMPARE(Q(test::Texts(printer.lines), 3), lines);
    }

    void a_line_of_megabytes_lets_events_run_while_it_is_read_data()
    {
        // Event runs count from 1, so 0 never matches and that row prints to the end. Run 1
        // belongs to the wait window and run 2 follows "start", so run 4 falls inside the reading
        // of the long line.
        QTest::addColumn<int>("cancelAtRun");
        QTest::newRow("printed") << 0;
        QTest::newRow("cancelled while it is read") << 4;
    }
    void a_line_of_megabytes_lets_events_run_while_it_is_read()
    {
        // A guide replaced by a binary file since the viewer showed it: 8 MB without a line end.
        QFETCH(int, cancelAtRun);
        const std::string path = Write("Calverdo.txt", "start\n" + std::string(8 << 20, 'w') + "\nend\n");
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);
        // Stays -1 unless the long line reaches the printer, which is how the cancelled row proves
        // that it was never printed.
        int runsBeforeTheLine = -1;
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            if (line.text.starts_with('w'))
                runsBeforeTheLine = wait.eventRuns;
        };
        wait.onEvents = [&](int run) {
            if (run == cancelAtRun)
                wait.token.Cancel();
        };

        QVERIFY(!PrintTextFile(path, printer, wait));

        if (cancelAtRun != 0) {
            QCOMPARE(runsBeforeTheLine, -1);
            // A cancel seen during reading ends like one seen between lines: the document is
            // killed first, then the window closes. The token is cleared as well, so the request
            // cannot stop a later job.
            QCOMPARE(Q(journal).mid(journal.size() - 3), (QStringList{"events", "KillDoc", "close"}));
            QVERIFY(!wait.token.Cancelled());
            return;
        }
        // The wait window's run, the one after the first line, then one for every 256 KiB.
        QCOMPARE(runsBeforeTheLine, 2 + 32);
        // Its start is printed, far more than any paper shows; the next line follows.
        const std::vector<std::string> texts = test::Texts(printer.lines);
        // Index 4 follows the blank, the heading, its empty line and "start". Of the 8388608
        // characters, the first 65536 are printed; the rest are read and dropped, and reading
        // resumes properly at "end".
        QCOMPARE(texts.at(4), std::string(64 << 10, 'w'));
        QCOMPARE(texts.at(5), std::string("end"));
    }

    // A link as such is no reason to refuse a document; compare the missing-file test, where the
    // link's target is gone.
    void a_document_reached_through_a_link_prints()
    {
        const std::string path = Write("guide.txt", "a\r\nb\r\n");
        const std::string link = Path("linked guide.txt");
        QVERIFY(QFile::link(QString::fromStdString(path), QString::fromStdString(link)));
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(link, printer, wait));
        QCOMPARE(Q(test::Texts(printer.lines), 3), (QStringList{"a", "b"}));
    }

    // The path passed equals Globals().LicensePath, which is what turns the headings off. The
    // blank is still printed at the top of both pages, and "one" and "six" share its y0 because it
    // takes no height.
    void licence_prints_without_headings_but_in_the_report_font_on_every_page()
    {
        Write("License.txt", "one\ntwo\nthree\nfour\nfive\nsix\nseven\n");
        Journal journal;
        RecordingPrinter printer(journal, 11520, kThreeLinePage);
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(Globals().LicensePath, printer, wait));

        // Five lines fit the page once no heading takes its top.
        const QStringList printed = {
            "p1 y0 x0 Arial 10:  ",
            "p1 y0 x0 Courier New 11: one",
            "p1 y220 x0 Courier New 11: two",
            "p1 y440 x0 Courier New 11: three",
            "p1 y660 x0 Courier New 11: four",
            "p1 y880 x0 Courier New 11: five",
            "NewPage",
            "p2 y0 x0 Courier New 11:  ",
            "p2 y0 x0 Courier New 11: six",
            "p2 y220 x0 Courier New 11: seven",
            "EndDoc",
        };
        // Keeps the printed lines, page breaks and the end of the job. Event runs and wait window
        // entries are left out, as their order is covered by the first test.
        QStringList seen;
        for (const QString& entry : Q(journal))
            if (entry.startsWith("p") || entry == "NewPage" || entry == "EndDoc")
                seen << entry;
        QCOMPARE(seen, printed);
        // The page count in the wait window goes on even though no heading is printed.
        QVERIFY(journal.end() != std::find(journal.begin(), journal.end(), "label Printing Page 2...."));
    }

    void licence_is_known_by_its_exact_path()
    {
        // The same file named another way is an ordinary document, with headings.
        Write("License.txt", "text\n");
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);
        // Gives a path with "/./" in it, which opens the same file but differs as a string from
        // LicensePath.
        QVERIFY(!PrintTextFile(Path(".") + "/License.txt", printer, wait));
        QCOMPARE(printer.lines.at(1).text, std::string("Page: 1"));
    }

    void printer_without_courier_new_prints_in_its_own_font()
    {
        const std::string path = Write("Calverdo.txt", "one\ntwo\n");
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fonts = {"Arial", "Times New Roman"};
        printer.fontName = "Times New Roman";
        printer.fontSize = 12.0F;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(path, printer, wait));
        // No blank comes before the heading here, unlike in the jobs that switch to Courier New.
        // The printer keeps its own font name and size throughout.
        QCOMPARE(Q(test::Texts(printer.lines), 0), (QStringList{"Page: 1", " ", "one", "two"}));
        for (const RecordingPrinter::Line& line : printer.lines) {
            QCOMPARE(line.font, std::string("Times New Roman"));
            QCOMPARE(line.size, 12.0F);
        }
        // The heading's place follows the font in use: a character at size 12 is 12 * 12 = 144
        // twips wide, so 14 of them put x at 11520 - 2016 = 9504.
        QCOMPARE(printer.lines.front().x, 11520.0 - 14 * 12 * 12);
    }

    // With no line to print, not even a heading goes out and no job is ended or killed. The wait
    // window is still shown first, so it must also be closed on this path.
    void empty_file_prints_nothing_and_closes_the_wait_window()
    {
        const std::string path = Write("CV1234.tmp", "");
        Journal journal;
        RecordingPrinter printer(journal);
        printer.orientation = kLandscape;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(path, printer, wait));
        QCOMPARE(Q(journal),
                 (QStringList{"caption Please Wait", "label Printing Page 1....", "show", "events", "close"}));
        QCOMPARE(int(printer.orientation), 2);
    }

    void missing_file_is_reported_with_its_full_path_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("deleted since it was opened") << "deleted";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to a file that is gone") << "link";
    }
    void missing_file_is_reported_with_its_full_path()
    {
        QFETCH(QString, what);
        // Each row starts from a real file and then spoils the path. In the folder row the path
        // names an existing entry, so existence alone is not enough to print.
        std::string path = Write("Calverdo.txt", "text\n");
        if (what == "deleted") {
            std::remove(path.c_str());
        } else if (what == "folder") {
            path = Path("sub");
            QVERIFY(QDir().mkpath(QString::fromStdString(path)));
        } else {
            const std::string link = Path("link.txt");
            QVERIFY(QFile::link(QString::fromStdString(path), QString::fromStdString(link)));
            std::remove(path.c_str());
            // The message must name the link that was asked for, not the file it pointed to.
            path = link;
        }
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);

        const std::optional<Message> message = PrintTextFile(path, printer, wait);
        QVERIFY(message);
        QCOMPARE(*message, WarningMessage("The file " + path + " was not found.", "File not found!"));
        QVERIFY(journal.empty()); // no wait window, no job
    }

    void cancel_on_page_3_aborts_and_puts_the_printer_back_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("Cancel in the wait window") << false;
        QTest::newRow("the program ends") << true;
    }
    void cancel_on_page_3_aborts_and_puts_the_printer_back()
    {
        QFETCH(bool, exit);
        std::string text;
        for (int k = 1; k <= 12; ++k)
            text += "line " + std::to_string(k) + "\r\n";
        const std::string path = Write("Calverdo.txt", text);
        Journal journal;
        RecordingPrinter printer(journal, 11520, kThreeLinePage);
        // Orientation, font name and bold are set to values the job would change or that differ
        // from the defaults, so the checks at the end show they were put back. The font size of 10
        // is the one the printer started with.
        printer.orientation = kLandscape;
        printer.fontName = "Times New Roman";
        printer.bold = true;
        RecordingJobWait wait(journal);
        // Cancel is pressed, or the program told to end, while the first line of page 3
        // prints.
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // Both ways of stopping act while the line is being printed. The line itself is
            // finished, and the job stops at the event run that follows it.
            if (line.text == "line 7" && exit)
                ExitRunningJobs();
            else if (line.text == "line 7")
                wait.token.Cancel();
        };

        QVERIFY(!PrintTextFile(path, printer, wait));

        QCOMPARE(printer.lines.back().text, std::string("line 7"));
        QCOMPARE(printer.lines.back().page, 3);
        const QStringList tail = Q(journal).mid(journal.size() - 3);
        QCOMPARE(tail, (QStringList{"events", "KillDoc", "close"}));
        QVERIFY(!wait.token.Cancelled()); // answered
        QCOMPARE(int(printer.orientation), 2);
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        QVERIFY(printer.bold);
        QCOMPARE(printer.fontSize, 10.0F);
    }

    // The last moment to cancel is after all text is printed but before EndDoc. Without a look at
    // the token there, a cancel arriving during the final event run would be missed and the job
    // handed over.
    void cancel_after_the_last_line_withdraws_the_job_before_the_printer_has_it()
    {
        const std::string path = Write("Calverdo.txt", "one\ntwo\n");
        Journal journal;
        RecordingPrinter printer(journal);
        RecordingJobWait wait(journal);
        // Runs: the wait window's, one after each line, then the last before the hand-over.
        wait.onEvents = [&](int run) {
            if (run == 4)
                wait.token.Cancel();
        };

        QVERIFY(!PrintTextFile(path, printer, wait));
        QCOMPARE(printer.lines.back().text, std::string("two"));
        QCOMPARE(Q(journal).mid(journal.size() - 3), (QStringList{"events", "KillDoc", "close"}));
        // KillDoc took the place of EndDoc, so the printer received no finished job although both
        // lines had been printed to it.
        QCOMPARE(printer.handedOver, 0);
        QVERIFY(!wait.token.Cancelled());
        QCOMPARE(printer.fontName, std::string("Arial"));
    }

    void printer_failure_ends_in_the_error_message_and_puts_the_printer_back()
    {
        const std::string path = Write("Calverdo.txt", "one\ntwo\nthree\n");
        Journal journal;
        RecordingPrinter printer(journal);
        printer.orientation = kLandscape;
        printer.failAtLine = 5; // "two"
        RecordingJobWait wait(journal);

        const std::optional<Message> message = PrintTextFile(path, printer, wait);
        QVERIFY(message);
        QCOMPARE(*message, WarningMessage("Error printing file.", "Error!"));
        QVERIFY(!wait.shown);
        // On a failure the window closes before the job is killed, the reverse of the order after
        // a cancel.
        QCOMPARE(Q(journal).mid(journal.size() - 2), (QStringList{"close", "KillDoc"}));
        QVERIFY(!printer.JobRunning());
        QCOMPARE(int(printer.orientation), 2);
        QCOMPARE(printer.fontName, std::string("Arial"));

        // The next job starts clean: nothing of the failed one comes with it.
        printer.failAtLine = 0;
        // Only the recorded lines are cleared; printer and wait window are reused as the failed
        // job left them. The leading blank in the new list shows that the switch to the report
        // font happens afresh.
        printer.lines.clear();
        QVERIFY(!PrintTextFile(path, printer, wait));
        QCOMPARE(Q(test::Texts(printer.lines), 0), (QStringList{" ", "Page: 1", " ", "one", "two", "three"}));
    }

private:
    // Only joins the name to the folder and creates nothing, so it also serves for paths that are
    // meant not to exist.
    std::string Path(const std::string& name) const { return (dir.path() + "/").toStdString() + name; }

    // Binary mode keeps "\r\n" and lone "\r" on disk exactly as given, which the line-ending rows
    // depend on. The temporary stream closes at the end of its statement, so the file is complete
    // before its path is returned.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // One folder serves the whole run and is removed with the test object. Files of earlier tests
    // stay in it, and writing the same name again replaces the content.
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(TestTextPrint)
#include "test_textprint.moc"
