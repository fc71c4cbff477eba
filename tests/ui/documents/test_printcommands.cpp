// The Print commands of the document viewer and the Detail window, driven as a user drives
// them, printing to a recording printer, to a PDF file, and to no printer at all.

#include "core/files/filebytes.h"
#include "core/jobs/jobcommand.h"
#include "core/program/globals.h"
#include "support/files.h"
#include "support/printing/pdftext.h"
#include "support/printing/recording_printer.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/app/application.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/jobs/frmMessage.h"
#include "ui/printing/qtprinter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>

using namespace calverdon;
using test::RecordingPrinter;
using test::ShownWindow;

namespace {

// Gives null when no such window is shown; cleanup() and Observe() depend on that.
frmDetailGrid* DetailWindow()
{
    return qobject_cast<frmDetailGrid*>(ShownWindow("frmDetailGrid"));
}

// Presses a window's Print: its button, or the item of its File menu.
void PressPrint(QWidget* window, bool menu)
{
    // Both routes look the control up by object name and use it without a null check, so the
    // window passed in must have a child of that name.
    if (menu)
        window->findChild<QAction*>("mnuPrint")->trigger();
    else
        window->findChild<QPushButton*>("cmdPrint")->click();
}

// What the screen shows while a job prints, seen from the printer.
struct During {
    // Set by Observe(). It tells a job in which the awaited line was never drawn from one in which
    // the flags below were really false.
    bool seen = false;
    bool calculatorEnabled = false;
    bool viewerEnabled = false;
    bool detailEnabled = false;
    QString waitTitle;
    QString waitLabel;
    bool inProgress = false;
};

// The qualified name matters: it picks the helper that takes the recorded lines.
std::vector<std::string> Texts(const RecordingPrinter& printer)
{
    return test::Texts(printer.lines);
}

// Parentheses choose the constructor that takes a count and a character; braces would prefer the
// one that takes a list of characters.
std::string Blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Compares whole lines, not parts of them: looking for "Page: 1" does not find "Page: 10".
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test without an installed printer expects the message for that case, so a printer
        // set up on the machine must not be found.
        test::WithoutPrintService();
        SetUpApplication(); // as the program starts
        QVERIFY(folder.isValid());
    }

    void init()
    {
        // The files are written afresh before each row, because some tests change the guide or
        // delete it.
        InitGlobals(folder.path().toStdString(), 0.5F);
        Write(Globals().UserGuidePath, "CALVERDON USER'S GUIDE\r\n\r\nThe guide.\r\n");
        Write(Globals().LicensePath, "MIT License\r\n");
        test::WriteOwnCaseLog("Case 1 \r\nPresent Value:    10,000.00\r\n");
        calculator = std::make_unique<frmCalverdo>();
        calculator->show();
    }

    void cleanup()
    {
        // The viewer may have been opened with the calculator as its second argument, so it is
        // closed while the calculator still exists.
        if (frmFileView* viewer = OpenFileView())
            viewer->close();
        if (frmDetailGrid* detail = DetailWindow())
            detail->close();
        calculator.reset();
        QTest::qWait(0); // lets the closed windows be deleted
        std::remove(Globals().CaseFilePath.c_str()); // the next test draws the same name
        // Checked after each row, however its job ended: printed, cancelled, refused or failed. A
        // wait window or a running job left over would spoil the next row.
        QVERIFY(ShownWindow("frmMessage") == nullptr);
        QVERIFY(!JobCommandRunning());
    }

    void viewer_prints_the_file_it_shows_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("menu");
        // This is also the line at which the screen is observed, so it must equal the drawn text
        // exactly. The case log's line keeps its trailing blank for that reason.
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("headings");
        QTest::addColumn<bool>("calculatorDisabled");
        QTest::newRow("user's guide, Print button") << "guide" << false << "CALVERDON USER'S GUIDE" << true << false;
        QTest::newRow("case log, File menu: the calculator waits") << "log" << true << "Case 1 " << true << true;
        QTest::newRow("licence: no page headings") << "licence" << false << "MIT License" << false << false;
    }
    void viewer_prints_the_file_it_shows()
    {
        QFETCH(QString, document);
        QFETCH(bool, menu);
        QFETCH(QString, firstLine);
        QFETCH(bool, headings);
        QFETCH(bool, calculatorDisabled);
        const std::string path = document == "guide" ? Globals().UserGuidePath
            : document == "log"                      ? Globals().CaseFilePath
                                                     : Globals().LicensePath;
        test::MessageRecorder recorder;
        // Declared before the printer that records in it, and so destroyed after it. Its last
        // entry tells how the job ended: "EndDoc" when it was completed, "KillDoc" when it was
        // dropped.
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        // Declared after the printer, so the installation ends before the printer it refers to is
        // destroyed.
        test::InstalledPrinter installed(printer);
        ViewTextFile(path, calculator.get());
        During during;
        // Called from inside the running job as a line is drawn. The state has to be read here,
        // since the wait window has gone again by the time the Print command returns.
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            if (line.text == firstLine.toStdString())
                during = Observe();
        };

        // The job runs within this call, so the checks below see its finished result.
        PressPrint(OpenFileView(), menu);

        QVERIFY(recorder.messages.empty());
        QVERIFY(during.seen);
        QCOMPARE(during.waitTitle, QString("Please Wait"));
        QCOMPARE(during.waitLabel, QString("Printing Page 1...."));
        QVERIFY(during.inProgress);
        // The "log" row expects a disabled calculator during the job; the other two expect it to
        // stay enabled.
        QCOMPARE(during.calculatorEnabled, !calculatorDisabled);
        QVERIFY(during.viewerEnabled); // the viewer stays usable while it prints
        // One comparison covers both cases: the heading must be there for the guide and the log,
        // and must be absent for the licence.
        QCOMPARE(Contains(Texts(printer), "Page: 1"), headings);
        QCOMPARE(journal.back(), std::string("EndDoc"));
        // Matters most for the "log" row, where the calculator was disabled during the job and has
        // to be usable again.
        QVERIFY(calculator->isEnabled());
        QVERIFY(ShownWindow("frmMessage") == nullptr);
    }

    void viewer_prints_the_file_as_it_is_on_disk_now()
    {
        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        ViewTextFile(Globals().UserGuidePath);

        // The viewer has already loaded the old text. Printing the new text shows that the command
        // reads the file again and does not print what is on the screen.
        Write(Globals().UserGuidePath, "Changed since it was opened\r\n");
        PressPrint(OpenFileView(), false);
        QVERIFY(Contains(Texts(printer), "Changed since it was opened"));
        QVERIFY(!Contains(Texts(printer), "The guide."));

        std::remove(Globals().UserGuidePath.c_str());
        PressPrint(OpenFileView(), true);
        // A total of one also shows that the first print, of the changed file, gave no message.
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0],
                 WarningMessage("The file " + Globals().UserGuidePath + " was not found.", "File not found!"));
    }

    // Review Cases shows this run's log; once that log is removed by hand and another copy
    // of the program draws the same name, the viewer's Print and both forms of Save As treat
    // the file there as gone.
    void viewer_never_prints_or_copies_another_runs_log_data()
    {
        QTest::addColumn<int>("command"); // Print, Save As a copy, Save As in PDF
        QTest::newRow("Print") << 0;
        QTest::newRow("Save As a text copy") << 1;
        QTest::newRow("Save As in PDF") << 2;
    }
    void viewer_never_prints_or_copies_another_runs_log()
    {
        QFETCH(int, command);
        const std::string log = Globals().CaseFilePath;
        // Opened while the file is still this run's own log; the exchange below happens behind the
        // open viewer.
        ViewTextFile(log, calculator.get());
        QVERIFY(OpenFileView() != nullptr);
        // Removing the log first makes the next write create a different file under the same name.
        // Writing over it would merely change the content of this run's own log.
        std::remove(log.c_str());
        Write(log, "Case 1 \r\nPresent Value:    5.00\r\n");

        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        const std::string target = folder.filePath("copy").toStdString();
        // The second argument is the position of the file type in the Save As list: 0 is text, 1
        // is PDF. So command 2 gives 1 and command 1 gives 0. Print, command 0, does not use the
        // answer.
        test::SaveAsAnswer answer(target, command == 2 ? 1 : 0);
        if (command == 0)
            PressPrint(OpenFileView(), false);
        else
            OpenFileView()->findChild<QAction*>("mnuSaveAs")->trigger();

        QCOMPARE(recorder.messages.size(), std::size_t(1));
        // Both messages say that the file is missing although one exists at that path. Print names
        // it directly, while Save As reports it as the error ENOENT.
        if (command == 0)
            QCOMPARE(recorder.messages[0], WarningMessage("The file " + log + " was not found.", "File not found!"));
        else
            QCOMPARE(recorder.messages[0],
                     WarningMessage("Error saving file. " + DescribeFileError(log, ENOENT), "Error!"));
        QVERIFY(printer.lines.empty());
        // The pattern also catches the name with an extension added, such as copy.txt or copy.pdf.
        QVERIFY(QDir(folder.path()).entryList({"copy*"}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(calculator->isEnabled());
        std::remove(log.c_str());
    }

    void detail_window_prints_its_schedule_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Print button") << false;
        QTest::newRow("File menu") << true;
    }
    void detail_window_prints_its_schedule()
    {
        QFETCH(bool, menu);
        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        frmDetailGrid* detail = OpenTypicalDetail();
        // The last row of the loan. Interest is 0.5 % of 1,022.55, which is 5.11. Ten payments of
        // 1,027.71 make 10,277.10, or 277.10 more than the loan; with the -0.04 left over, the
        // total interest is 277.06.
        const std::string row10 = "     10" + Blanks(10) + "1,022.55" + Blanks(7) + "-1,027.71" + Blanks(14) + "5.11"
            + Blanks(13) + "-0.04" + Blanks(12) + "277.06";
        During during;
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // The whole line is compared, so during.seen also proves that the columns of the row
            // are spaced as written above.
            if (line.text == row10)
                during = Observe();
        };

        PressPrint(detail, menu);

        QVERIFY(recorder.messages.empty());
        QVERIFY(during.seen);
        // Unlike the viewer, the Detail window is disabled while its own job prints.
        QVERIFY(!during.detailEnabled);
        QCOMPARE(during.waitTitle, QString("Please Wait"));
        QCOMPARE(during.waitLabel, QString("Printing Page 1...."));
        QCOMPARE(Texts(printer).back(), std::string(" Payment/Deposit Timing: End"));
        QVERIFY(Contains(Texts(printer), " Interest Rate: 6.000%"));
        QCOMPARE(journal.back(), std::string("EndDoc"));
        QVERIFY(detail->isEnabled());
        // The schedule's pages are landscape, as the PDF test below shows by their size, so the
        // printer must be back at portrait after the job.
        QCOMPARE(int(printer.orientation), int(kPortrait));
    }

    void cancel_in_the_wait_window_aborts_the_schedule_data()
    {
        QTest::addColumn<QString>("press");
        // Compared with the start of the line, so the row number in its seven columns is enough to
        // name a row.
        QTest::addColumn<QString>("during"); // the row being drawn when Cancel is pressed
        QTest::addColumn<QString>("lastLine"); // the last line drawn
        // The press takes effect where the job next lets events run, which is after a fifth row: a
        // click during row 2 stops it after row 5, and a key during row 7 after row 10.
        QTest::newRow("a click during row 2: after row 5") << "click"
                                                           << "      2 "
                                                           << "      5 ";
        QTest::newRow("Alt+C during row 7: after row 10") << "alt+c"
                                                          << "      7 "
                                                          << "     10 ";
        // Here the press comes during the last line of all. The job must still let events run once
        // more before it ends the document, or the pages would be handed over.
        QTest::newRow("a click after the last row: before the printer has the job") << "click"
                                                                                    << " Payment/Deposit Timing"
                                                                                    << " Payment/Deposit Timing";
    }
    void cancel_in_the_wait_window_aborts_the_schedule()
    {
        QFETCH(QString, press);
        QFETCH(QString, during);
        QFETCH(QString, lastLine);
        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        frmDetailGrid* detail = OpenTypicalDetail();
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // The press waits in the event queue until the job lets events run.
            if (line.text.starts_with(during.toStdString())) {
                // The wait window exists only while the job runs, so it is looked up here and not
                // before Print is pressed.
                QWidget* wait = ShownWindow("frmMessage");
                QVERIFY(wait != nullptr);
                // The button or the wait window is the context of the timer, so the press is
                // dropped if that object is deleted before its turn comes.
                if (press == "click")
                    QTimer::singleShot(0, wait->findChild<QPushButton*>("cmdCancel"), &QPushButton::click);
                else
                    QTimer::singleShot(0, wait, [wait] { QTest::keyClick(wait, Qt::Key_C, Qt::AltModifier); });
            }
        };

        PressPrint(detail, false);

        QCOMPARE(journal.back(), std::string("KillDoc"));
        QCOMPARE(printer.handedOver, 0);
        // In the last row of the data this is the line during which Cancel was pressed, since no
        // line follows it.
        QVERIFY(printer.lines.back().text.starts_with(lastLine.toStdString()));
        QVERIFY(detail->isEnabled());
        // A job that the user cancels ends silently; it is not reported as a printing error.
        QVERIFY(recorder.messages.empty());
    }

    void a_second_print_command_is_busy()
    {
        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        // Both windows are opened before any job starts, so that each can be asked to print while
        // the other's job runs.
        frmDetailGrid* detail = OpenTypicalDetail();
        ViewTextFile(Globals().UserGuidePath);
        frmFileView* viewer = OpenFileView();
        const Message busy = WarningMessage("Printing in progress.  Please try again when finished.", "BUSY");

        // The Detail window's Print while the guide prints, then the viewer's own Print.
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // The presses are made directly from the printer's callback, so they arrive while the
            // first job is still on the stack.
            if (line.text == "The guide.") {
                PressPrint(detail, false);
                PressPrint(viewer, true);
            }
        };
        PressPrint(viewer, false);
        // One message for each refused press, given while the first job goes on.
        QCOMPARE(recorder.messages, (std::vector<Message>{busy, busy}));
        // The refused schedule must not have drawn into the pages of the guide.
        QVERIFY(!Contains(Texts(printer), " Payment/Deposit Timing: End"));

        // The viewer's Print while the schedule prints.
        recorder.Clear();
        // The same printer serves both jobs. The guide's lines have to go, or the check for "The
        // guide." below would find those of the first job.
        printer.lines.clear();
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // Clicking a disabled button does nothing, so the busy message also shows that the
            // viewer's Print stays enabled while the schedule prints.
            if (line.text.starts_with("      3 "))
                PressPrint(viewer, false);
        };
        PressPrint(detail, true);
        QCOMPARE(recorder.messages, std::vector<Message>{busy});
        QVERIFY(!Contains(Texts(printer), "The guide."));
        // The schedule still runs to its last line after the refused command.
        QCOMPARE(printer.lines.back().text, std::string(" Payment/Deposit Timing: End"));
    }

    void no_printer_installed_ends_each_job_with_its_message()
    {
        // Both say where the pages can go instead.
        test::MessageRecorder recorder;
        // Stands by to answer a printer chooser; its record must stay empty, because no chooser
        // may open when there is nothing to choose from.
        test::PrinterAnswer chooser(std::nullopt);
        frmDetailGrid* detail = OpenTypicalDetail();
        ViewTextFile(Globals().CaseFilePath);

        // The four commands are given in the order in which their messages are compared below.
        PressPrint(OpenFileView(), false);
        PressPrint(detail, false);
        OpenFileView()->findChild<QAction*>("mnuPrinter")->trigger();
        detail->findChild<QAction*>("mnuPrinter")->trigger();

        const std::string pdf = "No printer is installed.  Save As can write the same pages as a PDF file.";
        // The text in pdf is shared by all four. The two print jobs put their own error text
        // before it and use their own titles; the two Printer items show it alone.
        QCOMPARE(recorder.messages,
                 (std::vector<Message>{WarningMessage("Error printing file. " + pdf, "Error!"),
                                       WarningMessage("Error printing detail grid. " + pdf, "Grid Error"),
                                       WarningMessage(pdf, "Printer"), WarningMessage(pdf, "Printer")}));
        QVERIFY(chooser.shown.empty()); // no printer to choose from
        QVERIFY(calculator->isEnabled());
        QVERIFY(detail->isEnabled());
    }

    void both_jobs_print_to_pdf_from_their_windows()
    {
        // The pages are read back with outside tools, so the test is skipped where they are not
        // installed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        test::MessageRecorder recorder;
        frmDetailGrid* detail = OpenTypicalDetail();
        ViewTextFile(Globals().UserGuidePath);

        const QString guidePdf = folder.filePath("guide.pdf");
        auto guidePrinter = QtPrinter::ToPdf(guidePdf);
        {
            // The block limits the installation to one job, so the schedule does not go into the
            // guide's file. The printer itself lives until the end of the test.
            test::InstalledPrinter installed(*guidePrinter);
            PressPrint(OpenFileView(), false);
        }
        const QString schedulePdf = folder.filePath("schedule.pdf");
        auto schedulePrinter = QtPrinter::ToPdf(schedulePdf);
        {
            test::InstalledPrinter installed(*schedulePrinter);
            PressPrint(detail, true);
        }
        QVERIFY(recorder.messages.empty());

        // The argument "-" sends the text to standard output. simplified() turns runs of blanks
        // and line ends into single blanks, so the comparison does not depend on the layout.
        const QString guide = Run("pdftotext", {"-layout", guidePdf, "-"}).simplified();
        QCOMPARE(guide, QString("Page: 1 CALVERDON USER'S GUIDE The guide."));
        // A4 in points, upright; the schedule below has the same numbers exchanged, so its page
        // lies on its side.
        QVERIFY(Run("pdfinfo", {guidePdf}).contains("595 x 842"));
        const QString schedule = Run("pdftotext", {"-layout", schedulePdf, "-"}).simplified();
        // The headings take two lines, which is why their words appear mixed. In row 1 the
        // interest is 0.5 % of 10,000.00, or 50.00, and 10,000.00 + 50.00 - 1,027.71 gives
        // 9,022.29.
        QVERIFY2(schedule.startsWith(
                     "Page: 1 Present Payment/ Interest Future Total Period Value Deposit This Period Value "
                     "Interest 1 10,000.00 -1,027.71 50.00 9,022.29 50.00"),
                 qPrintable(schedule));
        QVERIFY(schedule.endsWith("Periods/Year: 12.00 Interest Rate: 6.000% Payment/Deposit Timing: End"));
        QVERIFY(Run("pdfinfo", {schedulePdf}).contains("842 x 595"));
    }

    void viewer_saves_the_printed_pages_as_pdf_data()
    {
        QTest::addColumn<QString>("document");
        // Position in the list of types that the Save As dialog offers, counted from 0.
        QTest::addColumn<int>("type"); // Text, PDF, All
        // Both names lead to saved.pdf: "saved" gets the extension from the chosen PDF type, and
        // "saved.pdf" makes a PDF file even though the text type is chosen.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("calculatorDisabled");
        QTest::addColumn<QString>("title"); // the PDF file's, as a reader shows it
        QTest::newRow("the guide, PDF chosen: its pages with headings")
            << "guide" << 1 << "saved" << false << "Calverdo.txt";
        QTest::newRow("the licence in a .pdf name: no page headings")
            << "licence" << 0 << "saved.pdf" << false << "License.txt";
        QTest::newRow("the case log: the calculator waits") << "log" << 1 << "saved" << true << "Review Cases";
        QTest::newRow("an empty document: one blank page") << "empty" << 1 << "saved" << false << "empty.txt";
    }
    void viewer_saves_the_printed_pages_as_pdf()
    {
        if (!test::HavePoppler())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        QFETCH(QString, document);
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(bool, calculatorDisabled);
        QFETCH(QString, title);
        std::string path = document == "guide" ? Globals().UserGuidePath
            : document == "log"                ? Globals().CaseFilePath
                                               : Globals().LicensePath;
        // This row needs a document that init() does not write.
        if (document == "empty") {
            path = folder.filePath("empty.txt").toStdString();
            Write(path, "");
        }
        test::MessageRecorder recorder;
        ViewTextFile(path, calculator.get());
        // The reference copy, printed from the same viewer. The file made by Save As must have the
        // same text on each page and the same page size.
        const QString printed = folder.filePath("printed.pdf");
        {
            auto printer = QtPrinter::ToPdf(printed);
            test::InstalledPrinter installed(*printer);
            PressPrint(OpenFileView(), false);
        }
        During during;
        // Save As does not draw on a printer of the test's own, so there is no callback to observe
        // from. A timer with no delay looks whenever the job lets events run, and the latest look
        // is kept.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ShownWindow("frmMessage") != nullptr)
                during = Observe();
        });
        watch.start(0);
        test::SaveAsAnswer answer(folder.filePath(typed).toStdString(), static_cast<std::size_t>(type));
        OpenFileView()->findChild<QAction*>("mnuSaveAs")->trigger();
        watch.stop();

        QVERIFY(recorder.messages.empty());
        QCOMPARE(answer.offered, (std::vector<std::string>{"Text Files(*.txt)", "PDF Files(*.pdf)", "All Files(*.*)"}));
        const QString saved = folder.filePath("saved.pdf");
        QCOMPARE(test::PdfPageTexts(saved), test::PdfPageTexts(printed));
        QCOMPARE(test::PdfInfo(saved, "Page size"), test::PdfInfo(printed, "Page size"));
        QVERIFY(test::PdfInfo(saved, "Page size").startsWith("595")); // portrait
        QCOMPARE(test::PdfInfo(saved, "Pages"), QString("1"));
        QCOMPARE(test::PdfInfo(saved, "Title"), title);
        QCOMPARE(test::PdfInfo(saved, "Creator"), QString("Calverdon"));
        // The case log has no fixed text here; the comparison with the printed copy above covers
        // it.
        const QString text = test::PdfPageTexts(saved).join("").simplified();
        if (document == "guide")
            QCOMPARE(text, QString("Page: 1 CALVERDON USER'S GUIDE The guide."));
        else if (document == "licence")
            QCOMPARE(text, QString("MIT License"));
        else if (document == "empty")
            QCOMPARE(text, QString());
        QVERIFY(during.seen);
        QCOMPARE(during.waitLabel, QString("Printing Page 1...."));
        QVERIFY(during.inProgress);
        QCOMPARE(during.calculatorEnabled, !calculatorDisabled);
        QVERIFY(calculator->isEnabled());
    }

    void viewer_pdf_cancelled_or_failed_leaves_the_file_as_it_was_data()
    {
        QTest::addColumn<QString>("target"); // in the test's folder
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("message"); // PATH stands for the target; empty: Cancel on page 2
        QTest::newRow("cancelled: a new name gets no file") << "pages.pdf" << false << "";
        QTest::newRow("cancelled: an existing file stays") << "pages.pdf" << true << "";
        QTest::newRow("a folder that does not exist")
            << "no such folder/pages.pdf" << false
            << "Error saving file. Cannot create PATH: No such file or directory.";
    }
    void viewer_pdf_cancelled_or_failed_leaves_the_file_as_it_was()
    {
        QFETCH(QString, target);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        std::string guide;
        // 200 lines are more than one page holds, so the job gets to page 2, where the first two
        // rows cancel it.
        for (int k = 1; k <= 200; ++k)
            guide += "Line " + std::to_string(k) + " of a long guide\r\n";
        Write(Globals().UserGuidePath, guide);
        const std::string path = folder.filePath(target).toStdString();
        if (existing)
            Write(path, "the old file");
        test::MessageRecorder recorder;
        ViewTextFile(Globals().UserGuidePath);
        // The timer goes on firing after the click; this flag keeps it to a single press.
        bool pressed = false;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            QWidget* wait = ShownWindow("frmMessage");
            // The null test comes before the label is read, because the timer also fires when no
            // wait window is shown.
            if (!pressed && wait != nullptr && wait->findChild<QLabel*>("Label1")->text() == "Printing Page 2....") {
                pressed = true;
                wait->findChild<QPushButton*>("cmdCancel")->click();
            }
        });
        cancel.start(0);
        test::SaveAsAnswer answer(path, 1);
        OpenFileView()->findChild<QAction*>("mnuSaveAs")->trigger();
        cancel.stop();

        // The two cancelled rows must have reached page 2. In the row with the missing folder the
        // job must fail without ever getting there.
        QCOMPARE(pressed, message.isEmpty());
        if (message.isEmpty())
            QVERIFY(recorder.messages.empty());
        else
            QCOMPARE(recorder.messages,
                     std::vector<Message>{WarningMessage(
                         QString(message).replace("PATH", QString::fromStdString(path)).toStdString(), "Error!")});
        // A cancelled or failed job leaves no file under a new name and does not remove an
        // existing one.
        QCOMPARE(QFile::exists(QString::fromStdString(path)), existing);
        if (existing)
            QCOMPARE(test::Contents(path), std::string("the old file"));
        // A hidden file named after the target, such as a partly written copy, must not stay
        // behind. The Hidden filter is needed to list names that begin with a dot.
        QCOMPARE(QDir(folder.path()).entryList({".pages.pdf*"}, QDir::Files | QDir::Hidden), QStringList{});
        // The folder is shared by all rows, and the first two use the same name.
        QFile::remove(QString::fromStdString(path));
    }

private:
    // Binary mode keeps the \r\n line ends as given. The stream is a temporary that closes at the
    // end of the statement, so the file is complete when the caller goes on.
    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

    static QString Run(const QString& tool, const QStringList& arguments)
    {
        // Waits at most 30 seconds and returns what the tool has written so far. A tool that does
        // not start gives an empty string, which fails the comparison in the test.
        QProcess process;
        process.start(tool, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The typical loan's schedule in the Detail window: 10,000.00 over 10 months at 6 %.
    frmDetailGrid* OpenTypicalDetail()
    {
        // Names and entries belong together by position. The payment is left blank because cmdPMT
        // solves for it; these entries give -1,027.71.
        const char* names[] = {"txtPV", "txtFV", "txtPMT", "txtPeriods", "txtPeryr", "txtInterestRate"};
        const char* entries[] = {"10000", "0", "", "10", "12", "6"};
        for (int k = 0; k < 6; ++k)
            calculator->findChild<QLineEdit*>(names[k])->setText(entries[k]);
        calculator->findChild<QPushButton*>("cmdPMT")->click();
        calculator->findChild<QPushButton*>("cmdDetailGrid")->click();
        frmDetailGrid* detail = DetailWindow();
        // QVERIFY cannot be used in a function that returns a value, and the callers use the
        // result without testing it, so the run is stopped here.
        if (detail == nullptr)
            qFatal("the Detail window did not open");
        return detail;
    }

    // Meant to be called while a job runs, from the printer's callback or a timer. A window that
    // is not open counts as disabled.
    During Observe() const
    {
        During d;
        d.seen = true;
        d.calculatorEnabled = calculator->isEnabled();
        d.viewerEnabled = OpenFileView() != nullptr && OpenFileView()->isEnabled();
        d.detailEnabled = DetailWindow() != nullptr && DetailWindow()->isEnabled();
        // Without a wait window the two texts stay empty, so the comparisons with "Please Wait"
        // and the page number fail.
        if (QWidget* wait = ShownWindow("frmMessage")) {
            d.waitTitle = wait->windowTitle();
            d.waitLabel = wait->findChild<QLabel*>("Label1")->text();
        }
        d.inProgress = JobCommandRunning();
        return d;
    }

    QTemporaryDir folder;
    // Made by init() and destroyed by cleanup(), so no entries carry over from one row to the
    // next.
    std::unique_ptr<frmCalverdo> calculator;
};

QTEST_MAIN(TestPrintCommands)
#include "test_printcommands.moc"
