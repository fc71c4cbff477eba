// Print job settings (SetupPrinter, and the print job that keeps them) and page headings
// (CheckPageBreak) on a recording printer.

#include "core/printing/printjob.h"
#include "core/printing/printsetup.h"
#include "support/printing/recording_printer.h"

#include <QTest>

using namespace calverdon;
using test::Q;
using test::RecordingPrinter;

namespace {

using Journal = std::vector<std::string>;

// Courier New 11 on the recording printer: 220 twips a line, 132 a character.
constexpr double kLine = 220;
// Gives 9672. The width is taken from eight W's and not from the number itself, so the heading
// starts at the same x on page 1 and on page 12.
constexpr double kHeadingX = 11520 - 14 * 132; // where "Page: WWWWWWWW" ends at the right margin

} // namespace

// The settings object ties the calls together: a New setup stores the printer's state and picks
// the report font, CheckPageBreak applies that font at the top of a page, and an Old setup puts
// the stored state back. PrintJob does the same and also restores the printer when it is
// destroyed.
class TestPrintSetup : public QObject {
    Q_OBJECT
private slots:
    void new_job_saves_the_printer_and_sets_its_orientation_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("expected");
        QTest::newRow("portrait job on a landscape printer") << false << 2 << 1;
        QTest::newRow("landscape job on a portrait printer") << true << 1 << 2;
        QTest::newRow("landscape job on a landscape printer") << true << 2 << 2;
    }
    // The state has to be saved before the new orientation is set; otherwise a portrait job on a
    // landscape printer would save 1 instead of 2 and leave the printer changed afterwards.
    void new_job_saves_the_printer_and_sets_its_orientation()
    {
        QFETCH(bool, landscape);
        QFETCH(int, before);
        QFETCH(int, expected);
        Journal journal;
        RecordingPrinter printer(journal);
        printer.orientation = static_cast<std::int16_t>(before);
        printer.fontName = "Times New Roman";
        printer.fontSize = 12.5F;
        printer.bold = true;
        printer.underline = true;

        PrintSettings settings;
        SetupPrinter(printer, settings, landscape ? PrinterSetup::NewLandscape : PrinterSetup::NewPortrait);

        QCOMPARE(int(printer.orientation), expected);
        const PrinterFontInfo& saved = settings.SavedPrinterSettings;
        QCOMPARE(int(saved.Orientation), before);
        QCOMPARE(saved.Name, std::string("Times New Roman"));
        QCOMPARE(saved.Size, 12.5F);
        QVERIFY(saved.Bold && saved.Underline && !saved.Italic && !saved.Strikethrough);
        // The job's font is applied at the top of its first page, not here.
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        // Setup draws nothing, so no page has been started when it returns.
        QVERIFY(journal.empty());
    }

    // The whole name must match, ignoring case, and the printer's own spelling is kept. With
    // "courier new" listed before "Courier New", the lower-case entry is taken although the other
    // matches exactly.
    void report_font_is_the_first_courier_new_in_the_printers_order_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::newRow("spelled as the printer spells it, first one wins")
            << QStringList{"Arial", "courier new", "Courier New"} << true << "courier new";
        QTest::newRow("upper case") << QStringList{"COURIER NEW"} << true << "COURIER NEW";
        QTest::newRow("similar names do not count")
            << QStringList{"Courier", "Courier New Baltic", " Courier New"} << false << "";
        QTest::newRow("no fonts at all") << QStringList{} << false << "";
    }
    void report_font_is_the_first_courier_new_in_the_printers_order()
    {
        QFETCH(QStringList, fonts);
        QFETCH(bool, found);
        QFETCH(QString, name);
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fonts.clear();
        for (const QString& font : fonts)
            printer.fonts.push_back(font.toStdString());
        PrintSettings settings;
        // Starts from a report font that is marked as found and has its styles on, so the test
        // fails if setup leaves Found or a style as an earlier job set it.
        settings.ReportFont = {"Stale", 9.0F, true, true, true, true, 0, true};

        SetupPrinter(printer, settings, PrinterSetup::NewPortrait);

        const PrinterFontInfo& report = settings.ReportFont;
        QCOMPARE(report.Found, found);
        // Without a match just Found is checked; the job then goes on in the printer's own font,
        // whatever else the report font holds.
        if (found) {
            QCOMPARE(QString::fromStdString(report.Name), name);
            QCOMPARE(report.Size, 11.0F);
            QVERIFY(!report.Bold && !report.Italic && !report.Strikethrough && !report.Underline);
        }
    }

    void old_puts_back_what_new_saved()
    {
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fontName = "Times New Roman";
        printer.fontSize = 8.0F;
        printer.italic = true;
        printer.strikethru = true;

        PrintSettings settings;
        SetupPrinter(printer, settings, PrinterSetup::NewLandscape);
        // Without this call the font would still be the printer's own, and putting it back below
        // would prove nothing.
        CheckPageBreak(printer, settings, true); // applies the report font
        QCOMPARE(printer.fontName, std::string("Courier New"));
        printer.EndDoc();

        // Works from the same settings object that the New setup filled, since the saved font and
        // orientation are kept there and not in the printer.
        SetupPrinter(printer, settings, PrinterSetup::Old);
        QCOMPARE(int(printer.orientation), 1);
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        QCOMPARE(printer.fontSize, 8.0F);
        QVERIFY(printer.italic && printer.strikethru && !printer.bold && !printer.underline);
    }

    // With a report font, a blank is first drawn in the printer's font and y goes back to 0, so
    // the blank takes no room. The page heading then takes two lines, its own and an empty one,
    // which puts the text at y 440.
    void top_of_the_first_page_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<bool>("pageNumbers");
        QTest::addColumn<QStringList>("expected");
        const QString heading = QString("p1 y0 x%1 Courier New 11: Page: 1").arg(kHeadingX);
        QTest::newRow("report font and page heading")
            << QStringList{"Arial", "Courier New"} << true
            << QStringList{"p1 y0 x0 Arial 10:  ", heading,
                           "p1 y220 x0 Courier New 11:  ", "p1 y440 x0 Courier New 11: first"};
        QTest::newRow("report font without page heading")
            << QStringList{"Courier New"} << false
            << QStringList{"p1 y0 x0 Arial 10:  ", "p1 y0 x0 Courier New 11: first"};
        // Arial 10 has lines of 200 twips and characters of 120 on the recording printer, so the
        // heading starts at 11520 - 1680 = 9840 and the text at y 400. With no report font to
        // apply, the opening blank is left out.
        QTest::newRow("no Courier New: heading in the printer's font")
            << QStringList{"Arial"} << true
            << QStringList{QString("p1 y0 x%1 Arial 10: Page: 1").arg(11520 - 14 * 120),
                           "p1 y200 x0 Arial 10:  ", "p1 y400 x0 Arial 10: first"};
        QTest::newRow("no Courier New, no heading: nothing before the line")
            << QStringList{"Arial"} << false << QStringList{"p1 y0 x0 Arial 10: first"};
    }
    void top_of_the_first_page()
    {
        QFETCH(QStringList, fonts);
        QFETCH(bool, pageNumbers);
        QFETCH(QStringList, expected);
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fonts.clear();
        for (const QString& font : fonts)
            printer.fonts.push_back(font.toStdString());
        PrintSettings settings;
        SetupPrinter(printer, settings, PrinterSetup::NewPortrait);

        QVERIFY(!CheckPageBreak(printer, settings, pageNumbers)); // the job's start, not a page break
        printer.PrintLine("first");
        QCOMPARE(Q(journal), expected);
    }

    // A page breaks when y plus one line height reaches the printable height. With 15120 and 220,
    // y 14899.5 ends at 15119.5 and stays, while y 14900 ends at 15120 and moves to page 2.
    void page_break_at_the_height_of_W_before_the_bottom_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("breaks");
        const double last = 15120 - kLine; // the line would end exactly at the bottom
        QTest::newRow("just above: stays on the page") << last - 0.5 << false;
        QTest::newRow("ends exactly at the bottom: new page") << last << true;
        QTest::newRow("below: new page") << last + 10 << true;
    }
    void page_break_at_the_height_of_W_before_the_bottom()
    {
        QFETCH(double, y);
        QFETCH(bool, breaks);
        Journal journal;
        RecordingPrinter printer(journal);
        PrintSettings settings;
        SetupPrinter(printer, settings, PrinterSetup::NewPortrait);
        // The first call of a job heads page 1 and reports no break wherever y stands, so it has
        // to come before the y under test is set.
        CheckPageBreak(printer, settings, true);
        printer.SetCurrentY(y);
        // Drops the heading of page 1, so the journal shows just what the next call draws.
        journal.clear();

        QCOMPARE(CheckPageBreak(printer, settings, true), breaks);
        QCOMPARE(printer.Page(), breaks ? 2 : 1);
        if (breaks) {
            const QString heading = QString("p2 y0 x%1 Courier New 11: Page: 2").arg(kHeadingX);
            // Unlike page 1, the opening blank is already in Courier New, because the report font
            // was applied when the job began.
            QCOMPARE(Q(journal),
                     (QStringList{"NewPage", "p2 y0 x0 Courier New 11:  ", heading, "p2 y220 x0 Courier New 11:  "}));
        } else {
            QVERIFY(journal.empty());
        }
    }

    void every_page_is_headed_at_the_same_place()
    {
        Journal journal;
        RecordingPrinter printer(journal);
        PrintSettings settings;
        SetupPrinter(printer, settings, PrinterSetup::NewPortrait);
        // Ends one line into page 12. Running past page 9 brings in two-digit page numbers, which
        // must not move the heading.
        while (printer.Page() < 12) {
            CheckPageBreak(printer, settings, true);
            printer.PrintLine("text");
            // A font changed within a page lasts until the report font is applied again.
            printer.SetFontName("Times New Roman");
        }
        int headings = 0;
        for (const RecordingPrinter::Line& line : printer.lines) {
            if (line.text.starts_with("Page: ")) {
                ++headings;
                QCOMPARE(line.text, "Page: " + std::to_string(line.page));
                QCOMPARE(line.x, kHeadingX);
                QCOMPARE(line.y, 0.0);
                QCOMPARE(line.font, std::string("Courier New"));
            }
        }
        QCOMPARE(headings, printer.Page());
    }

    // With no line drawn there is no print job to discard, so the first case ends without KillDoc.
    // A job left with lines closes its window before KillDoc, whereas Finish hands the job over
    // with EndDoc before the window closes.
    void a_job_left_unended_is_discarded_and_puts_the_printer_back_data()
    {
        QTest::addColumn<QString>("left"); // how far the job got before it was left
        QTest::addColumn<QStringList>("tail"); // the journal's end
        QTest::newRow("with its wait window shown") << "wait" << QStringList{"events", "close"};
        QTest::newRow("with lines drawn in landscape") << "lines" << QStringList{"close", "KillDoc"};
        QTest::newRow("finished: nothing more is done") << "finished" << QStringList{"EndDoc", "close"};
    }
    void a_job_left_unended_is_discarded_and_puts_the_printer_back()
    {
        // A job that a failure leaves is destroyed without Finish or Cancel.
        QFETCH(QString, left);
        QFETCH(QStringList, tail);
        Journal journal;
        RecordingPrinter printer(journal);
        printer.fontName = "Times New Roman";
        printer.bold = true;
        // Printer and wait window are declared outside the inner block because the job uses both
        // in its destructor, and the checks after the block read them once more.
        test::RecordingJobWait wait(journal);
        {
            PrintJob job(printer, wait);
            job.ShowWait(PrintingPageLabel(1));
            // In the "wait" case Setup is not called, so destroying the job must leave the printer
            // as it was and not restore settings that were never saved.
            if (left != "wait") {
                job.Setup(PrinterSetup::NewLandscape);
                job.CheckPageBreak(true);
                printer.PrintLine("a line");
                QCOMPARE(int(printer.orientation), int(kLandscape));
                QCOMPARE(printer.fontName, std::string("Courier New"));
            }
            if (left == "finished")
                job.Finish();
        }
        // Compares just the end of the journal, because the entries before it depend on how far
        // the job got.
        QCOMPARE(Q(journal).mid(journal.size() - tail.size()), tail);
        QVERIFY(!wait.shown);
        QVERIFY(!printer.JobRunning());
        QCOMPARE(printer.handedOver, left == "finished" ? 1 : 0);
        // The same checks hold for all three cases: the printer is back in portrait, bold Times
        // New Roman whether the job was finished or dropped.
        QCOMPARE(int(printer.orientation), int(kPortrait));
        QCOMPARE(printer.fontName, std::string("Times New Roman"));
        QVERIFY(printer.bold);
    }
};

// Supplies a main without a GUI application. The moc file is included below it because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestPrintSetup)
#include "test_printsetup.moc"
