// The Detail window's Save As in its four file types, its PDF file (the printed pages), and
// Copy of the rows selected, driven as a user drives them.

#include "core/jobs/canceltoken.h"
#include "core/jobs/jobcommand.h"
#include "core/schedule/csv.h"
#include "support/calculator_window.h"
#include "support/files.h"
#include "support/printing/pdftext.h"
#include "support/printing/recording_printer.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/detail/detailcommands.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/jobs/frmMessage.h"
#include "ui/printing/qtprinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace calverdon;
using test::Entries;
using test::FolderEntries;
using test::ShownWindow;

namespace {

// Gives null when no such window is shown, because qobject_cast passes a null on. Both the
// constructor and the destructor of Detail depend on that.
frmDetailGrid* DetailWindow()
{
    return qobject_cast<frmDetailGrid*>(ShownWindow("frmDetailGrid"));
}

// The calculator with the Detail window of a schedule open.
struct Detail : test::CalculatorWindow {
    // Fills in the calculator, presses the button that solves for the entry left blank, then opens
    // the schedule. The button must match the blank: kTypicalLoan goes with cmdPMT, kLongLoan with
    // the default cmdFV.
    explicit Detail(const Entries& entries, const char* solveButton = "cmdFV")
    {
        solve(entries, solveButton);
        button("cmdDetailGrid")->click();
        window = DetailWindow();
        // A constructor has no result to report a failure with, and the tests use `window` without
        // checking it, so the program ends here.
        if (window == nullptr)
            qFatal("the Detail window did not open");
        // Key clicks and focus need an active window. The result of the wait is dropped on
        // purpose: a window that does not become active shows up in the checks that follow.
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    ~Detail() override
    {
        // The window is looked up afresh, so one that a test has already closed is not touched
        // through the old pointer.
        if (frmDetailGrid* open = DetailWindow())
            open->close();
        // Runs the events the close has left pending while the calculator still exists; the base
        // class is destroyed after this body.
        QTest::qWait(0);
    }
    QTableView* Grid() const { return window->findChild<QTableView*>("grdDetail"); }
    // Fires the action directly, without opening its menu. The name must exist, as the result of
    // findChild is used unchecked.
    void Trigger(const char* item) const { window->findChild<QAction*>(item)->trigger(); }

    frmDetailGrid* window = nullptr;
};

// The blank third entry is the payment. cmdPMT solves it as -1027.71, the figure in the CSV rows
// expected below.
const Entries kTypicalLoan = {"10000", "0", "", "10", "12", "6"};
// 3,000 monthly periods of a loan: some 75 printed pages.
const Entries kLongLoan = {"100000", "", "-599.55", "3000", "12", "6"};

// While it lives, calls `act` with the wait window of a job each time events run while it
// is shown.
class WhileWaiting {
public:
    // A timer of 0 ms fires whenever the event loop gets round to it, so `act` may run many times
    // for one wait window and not at all if none is shown. A caller that wants a single action
    // must keep its own flag.
    explicit WhileWaiting(std::function<void(frmMessage*)> act)
    {
        // The connection has no receiver object, so it lasts as long as the timer. The lambda owns
        // `act`, which was moved into it.
        QObject::connect(&timer_, &QTimer::timeout, [act = std::move(act)] {
            if (auto* wait = qobject_cast<frmMessage*>(ShownWindow("frmMessage")))
                act(wait);
        });
        timer_.start(0);
    }

private:
    // Destroying the timer ends the calls. Locals that `act` captures by reference must therefore
    // be declared before the WhileWaiting object, so that they outlive it.
    QTimer timer_;
};

// Does `act`, with `busy` from inside another job command, as from the event runs of a job
// that prints.
void AsIfAnotherJobRuns(bool busy, const std::function<void()>& act)
{
    if (!busy) {
        act();
        return;
    }
    // The command that `act` starts finds this one already running, which is the state the "busy"
    // rows need. The empty optional means that this outer command has no message of its own.
    RunJobCommand([&] {
        act();
        return std::optional<Message>();
    });
}

// The line of the clipboard's text for `row` of the grid: its cells without the group
// separators, tab-separated.
QString PlainLine(const QTableView* grid, int row)
{
    // The grid shows "10,000.00" and the clipboard line holds "10000.00". The commas can simply be
    // removed because the numbers in these windows are grouped by commas and have a point as the
    // decimal separator.
    QStringList cells;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        cells << grid->model()->index(row, column).data().toString().remove(',');
    return cells.join('\t');
}

const QString kHeaderLine =
    "Period\tPresent Value\tPayment/Deposit\tInterest This Period\tFuture Value\tTotal Interest";

} // namespace

// Opens the Detail window from a solved calculator, fires its menu actions, and then examines the
// files, the clipboard and the messages recorded. SaveAsAnswer supplies the path and type that a
// user would pick, and WhileWaiting acts during a job, since Trigger returns once the job is over.
// The files go to one temporary folder that is emptied after each case, so a test can compare the
// folder's whole listing.
class TestDetailCommands : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString In(const QString& name) const { return folder.filePath(name); }

private slots:
    void initTestCase()
    {
        test::WithoutPrintService();
        test::StartAsProgram();
        // When a check in initTestCase fails, Qt Test runs none of the test functions, so no case
        // works with a folder that could not be made.
        QVERIFY(folder.isValid());
    }

    void cleanup()
    {
        // Runs after each data row, after a failed one too, so the next listing starts from an
        // empty folder.
        for (const QString& name : FolderEntries(folder.path()))
            QFile::remove(In(name));
        // A wait window or a job left behind would make the next case be refused as busy, so the
        // leftover is reported against the case that caused it.
        QVERIFY(ShownWindow("frmMessage") == nullptr);
        QVERIFY(!JobCommandRunning());
    }

    // The rows fix three rules. A name without an extension gets that of the type chosen; .csv or
    // .pdf in the name decides the form over the type chosen; .txt does not, so plan.txt with CSV
    // chosen holds CSV.
    void save_as_type_gives_the_extension_and_the_form_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type"); // Text, CSV, PDF, All
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("form");
        QTest::newRow("text: the report in plan.txt") << "plan" << 0 << "plan.txt"
                                                      << "report";
        QTest::newRow("CSV: plan.csv") << "plan" << 1 << "plan.csv"
                                       << "CSV";
        QTest::newRow("PDF: plan.pdf") << "plan" << 2 << "plan.pdf"
                                       << "PDF";
        QTest::newRow("all files: the report in plan.txt") << "plan" << 3 << "plan.txt"
                                                           << "report";
        QTest::newRow("plan.csv with text chosen is CSV") << "plan.csv" << 0 << "plan.csv"
                                                          << "CSV";
        QTest::newRow("plan.pdf with all files chosen is PDF") << "plan.pdf" << 3 << "plan.pdf"
                                                               << "PDF";
        QTest::newRow("plan.txt with CSV chosen is CSV") << "plan.txt" << 1 << "plan.txt"
                                                         << "CSV";
        QTest::newRow("plan.csv with PDF chosen is CSV") << "plan.csv" << 2 << "plan.csv"
                                                         << "CSV";
    }
    void save_as_type_gives_the_extension_and_the_form()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, form);
        test::MessageRecorder recorder;
        Detail detail(kTypicalLoan, "cmdPMT");
        test::SaveAsAnswer answer(In(typed).toStdString(), static_cast<std::size_t>(type));
        // Changes only if a wait window is seen. The value false at the end therefore proves both
        // that the PDF job showed one and that the Detail window was disabled meanwhile.
        bool enabled = true;
        WhileWaiting watch([&](frmMessage*) { enabled = detail.window->isEnabled(); });
        test::ShowRecorder shows;

        detail.Trigger("mnuSaveAs");

        QVERIFY(recorder.messages.empty());
        // The order of the filters gives the numbers in the `type` column their meaning: 0 is
        // text, 1 CSV, 2 PDF and 3 all files.
        QCOMPARE(
            answer.offered,
            (std::vector<std::string>{"Text Files(*.txt)", "CSV Files(*.csv)", "PDF Files(*.pdf)", "All Files(*.*)"}));
        // Comparing the whole listing also shows that no temporary or second file was left beside
        // the one written.
        QCOMPARE(FolderEntries(folder.path()), QStringList{written});
        const std::string bytes = test::Contents(In(written).toStdString());
        if (form == "report") {
            QVERIFY(bytes.starts_with("               Present      Payment/"));
            QVERIFY(bytes.ends_with(" Payment/Deposit Timing: End\r\n"));
        } else if (form == "CSV") {
            // Half a percent of 10000.00 is 50.00 of interest, and 10000.00 + 50.00 - 1027.71 =
            // 9022.29. Numbers in the file have a point and no grouping, and the lines end in CR
            // LF.
            QVERIFY(bytes.starts_with(
                "Period,Present Value,Payment/Deposit,Interest This Period,Future Value,Total Interest\r\n"
                "1,10000.00,-1027.71,50.00,9022.29,50.00\r\n"));
            // The payment is rounded to the cent, so the balance ends at -0.04 instead of zero:
            // 10000.00 + 277.06 of interest - 10 payments of 1027.71.
            QVERIFY(bytes.ends_with("\r\n10,1022.55,-1027.71,5.11,-0.04,277.06\r\n"));
        } else {
            QVERIFY(bytes.starts_with("%PDF-"));
            QVERIFY(!enabled); // as while it prints
        }
        // Text and CSV show the bar with "Saving File"; PDF the print job's wait window.
        QCOMPARE(shows.shown.count("picStatusBar"), std::size_t{form != "PDF"});
        // The bool in the braces becomes a count of 1 or 0, so the check also demands that the
        // wait window is absent for text and CSV.
        QCOMPARE(shows.shown.count("frmMessage"), std::size_t{form == "PDF"});
        // The label keeps its text once the bar is hidden, so it can still be read after the save.
        if (form != "PDF")
            QCOMPARE(detail.window->findChild<QLabel*>("lblStatusBar")->text(), QString("Saving File"));
        QVERIFY(detail.window->findChild<QWidget*>("picStatusBar")->isHidden());
        QVERIFY(detail.window->isEnabled());
    }

    // Prints the schedule to a PDF through the Print item, saves the same schedule as PDF, and
    // compares the two page by page as text, so the two ways to the pages cannot drift apart.
    void pdf_file_holds_the_printed_pages()
    {
        if (!test::HavePoppler())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        test::MessageRecorder recorder;
        Detail detail(kLongLoan);
        const QString printed = In("printed.pdf");
        {
            // The block ends the printer's installation before Save As runs. `installed` refers to
            // the printer and is declared after it, so it goes first.
            auto printer = QtPrinter::ToPdf(printed);
            test::InstalledPrinter installed(*printer);
            detail.Trigger("mnuPrint");
        }
        QStringList labels;
        // The timer fires several times while one page's label is up, so a text is added only when
        // it differs from the last one.
        WhileWaiting watch([&](frmMessage* wait) {
            if (labels.isEmpty() || labels.back() != wait->Label1->text())
                labels << wait->Label1->text();
        });
        test::SaveAsAnswer answer(In("plan").toStdString(), 2);
        detail.Trigger("mnuSaveAs");
        QVERIFY(recorder.messages.empty());

        const QStringList pages = test::PdfPageTexts(In("plan.pdf"));
        // Without this, two files that could not be read would compare as equal empty lists. The
        // number of pages is added to the failure's text.
        QVERIFY2(pages.size() > 50, qPrintable(QString::number(pages.size())));
        QCOMPARE(pages, test::PdfPageTexts(printed));
        QCOMPARE(test::PdfInfo(In("plan.pdf"), "Pages"), QString::number(pages.size()));
        QCOMPARE(test::PdfInfo(In("plan.pdf"), "Page size"), test::PdfInfo(printed, "Page size"));
        QCOMPARE(test::PdfInfo(In("plan.pdf"), "Title"), QString("Detail Grid"));
        QCOMPARE(test::PdfInfo(In("plan.pdf"), "Creator"), QString("Calverdon"));
        QVERIFY(pages.back().contains("Payment/Deposit Timing: End"));
        // The wait window showed the pages as they were drawn.
        QVERIFY(labels.contains("Printing Page 2...."));
        QVERIFY(labels.contains(QString("Printing Page %1....").arg(pages.size())));
    }

    void pdf_cancelled_leaves_no_file_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("a new name: no file, Cancel clicked") << false << false;
        QTest::newRow("an existing file stays as it was, Alt+C") << true << true;
    }
    void pdf_cancelled_leaves_no_file()
    {
        QFETCH(bool, existing);
        QFETCH(bool, keyboard);
        test::MessageRecorder recorder;
        Detail detail(kLongLoan);
        const QString target = In("plan.pdf");
        if (existing)
            test::WriteBytes(target.toStdString(), "the old file");
        bool pressed = false;
        WhileWaiting cancel([&](frmMessage* wait) {
            // Waits for the third page, so the cancel comes when part of the document is already
            // drawn. `pressed` keeps later timer calls from cancelling a second time.
            if (pressed || wait->Label1->text() != "Printing Page 3....")
                return;
            pressed = true;
            if (keyboard)
                QTest::keyClick(wait, Qt::Key_C, Qt::AltModifier);
            else
                wait->cmdCancel->click();
        });
        test::SaveAsAnswer answer(target.toStdString(), 2);
        detail.Trigger("mnuSaveAs");

        // Proves that the cancel came from the wait window during the job, and not that the save
        // ended early for another reason.
        QVERIFY(pressed);
        QVERIFY(recorder.messages.empty());
        // With a new name the folder must be empty. With an existing one it must hold that file
        // alone, and the bytes compared next show that it was not overwritten.
        QCOMPARE(FolderEntries(folder.path()), existing ? QStringList{"plan.pdf"} : QStringList{});
        if (existing)
            QCOMPARE(test::Contents(target.toStdString()), std::string("the old file"));
        QVERIFY(detail.window->isEnabled());
    }

    void report_and_csv_saves_let_the_windows_repaint_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("the text report") << 0;
        QTest::newRow("the CSV file") << 1;
    }
    // Runs the same save twice, first with an exit asked for at the third event run, then to its
    // end. The timer's calls count how often the save lets events run.
    void report_and_csv_saves_let_the_windows_repaint()
    {
        // A file of millions of lines takes a second or more to write: window events run at
        // every step of its bar (a timer stands for them here), the window cannot be closed
        // meanwhile, and an exit drops the new file and keeps the old one.
        QFETCH(int, type);
        test::MessageRecorder recorder;
        Detail detail(kLongLoan);
        const QString target = In(type == 0 ? "plan.txt" : "plan.csv");
        test::WriteBytes(target.toStdString(), "the old file");
        int steps = 0;
        // Starts as true, so the later check fails both when close() succeeds and when it was
        // never called.
        bool closed = true;
        bool exit = true;
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, [&] {
            // The first save is interrupted at its third step. In the second round `exit` is false
            // and the timer only counts.
            if (++steps == 3 && exit) {
                // The close is tried before the exit is asked for, while the save is still in full
                // course; afterwards a refusal would prove less.
                closed = detail.window->close();
                ExitRunningJobs(); // as the end signals do
            }
        });
        during.start(0);
        {
            // The block removes this answer to the file dialog before the second one is set up.
            test::SaveAsAnswer answer(target.toStdString(), static_cast<std::size_t>(type));
            detail.Trigger("mnuSaveAs");
        }
        // Stopped before the checks, so that events run later cannot add to `steps`.
        during.stop();

        // Exactly three: after the exit was asked for, the save ran no further events and ended.
        QCOMPARE(steps, 3);
        QVERIFY(!closed);
        QVERIFY(detail.window->isVisible());
        QVERIFY(recorder.messages.empty());
        QCOMPARE(FolderEntries(folder.path()), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(test::Contents(target.toStdString()), std::string("the old file"));
        QVERIFY(!detail.window->findChild<QLabel*>("lblStatusBar")->isVisible());

        // Without an exit the same save ends with the new file, the window still answering.
        steps = 0;
        exit = false;
        during.start(0);
        {
            test::SaveAsAnswer again(target.toStdString(), static_cast<std::size_t>(type));
            detail.Trigger("mnuSaveAs");
        }
        during.stop();
        // A bound well above the three steps of the interrupted save: the events kept running
        // until the file was complete.
        QVERIFY2(steps >= 9, qPrintable(QString::number(steps)));
        QVERIFY(recorder.messages.empty());
        // 3,000 rows of at least 40 bytes make over 120,000 bytes, far beyond the few bytes of the
        // old file, so the new one must have replaced it.
        QVERIFY(test::Contents(target.toStdString()).size() > 3000 * 40);
    }

    void pdf_failures_are_reported_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message"); // PATH stands for the path chosen
        QTest::addColumn<QString>("title");
        QTest::newRow("a folder that does not exist")
            << "missing"
            << "Error saving detail grid to file. Cannot create PATH: No such file or directory."
            << "Error!";
        QTest::newRow("while another job prints") << "busy"
                                                  << "Printing in progress.  Please try again when finished."
                                                  << "BUSY";
    }
    void pdf_failures_are_reported()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(QString, title);
        test::MessageRecorder recorder;
        Detail detail(kTypicalLoan, "cmdPMT");
        // The busy case gets a path that could be written, so the job already running is the only
        // cause of its refusal.
        const QString path = In(failure == "missing" ? "no such folder/plan.pdf" : "plan.pdf");
        test::SaveAsAnswer answer(path.toStdString(), 2);
        AsIfAnotherJobRuns(failure == "busy", [&] { detail.Trigger("mnuSaveAs"); });

        // The whole list is compared, so a second message about the same failure would fail the
        // test as well.
        QCOMPARE(recorder.messages,
                 std::vector<Message>{
                     WarningMessage(QString(message).replace("PATH", path).toStdString(), title.toStdString())});
        QCOMPARE(FolderEntries(folder.path()), QStringList{});
        QVERIFY(detail.window->isEnabled());
    }

    void copy_puts_the_rows_selected_on_the_clipboard_data()
    {
        QTest::addColumn<QString>("selection"); // clicks: "3" a click on row 3, "+5" Shift, "^9" Ctrl; "all" Ctrl+A
        QTest::addColumn<bool>("menu"); // Edit > Copy, else Ctrl+C
        QTest::addColumn<QList<int>>("rows"); // the rows copied
        QTest::newRow("nothing selected: the whole schedule") << "" << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("a click selects its row") << "3" << false << QList<int>{3};
        QTest::newRow("Shift+click selects the rows between") << "2 +5" << false << QList<int>{2, 3, 4, 5};
        // The rows are clicked in the order 8, 1 and expected as 1, 8: the copy follows the order
        // of the grid, not that of the clicks.
        QTest::newRow("Ctrl+click adds a row apart, put in order") << "8 ^1" << true << QList<int>{1, 8};
        QTest::newRow("Ctrl+click takes a row out") << "2 +5 ^4" << false << QList<int>{2, 3, 5};
        QTest::newRow("Ctrl+A selects every row") << "3 all" << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // "menu-all" goes through the menu's own item, where "all" sends Ctrl+A to the grid.
        QTest::newRow("Edit > Select All") << "menu-all" << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void copy_puts_the_rows_selected_on_the_clipboard()
    {
        QFETCH(QString, selection);
        QFETCH(bool, menu);
        QFETCH(QList<int>, rows);
        test::MessageRecorder recorder;
        Detail detail(kTypicalLoan, "cmdPMT");
        QTableView* grid = detail.Grid();
        grid->setFocus();
        // Skipping empty parts matters for the row without a selection: an empty string would
        // otherwise yield one empty step, and step[0] would read past its end.
        for (const QString& step : selection.split(' ', Qt::SkipEmptyParts)) {
            if (step == "all") {
                QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
                continue;
            }
            if (step == "menu-all") {
                detail.Trigger("mnuSelectAll");
                continue;
            }
            const Qt::KeyboardModifiers modifiers = step[0] == '+' ? Qt::ShiftModifier
                : step[0] == '^'                                   ? Qt::ControlModifier
                                                                   : Qt::NoModifier;
            // Without its mark the step is a row counted from zero: "+5" is row 5, which shows
            // period 6.
            const int row = QString(step).remove('+').remove('^').toInt();
            // An item view takes its mouse events on the viewport, and visualRect is in the
            // viewport's coordinates. The column is of no importance, as a click on a cell selects
            // its row.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                              grid->visualRect(grid->model()->index(row, 2)).center());
        }
        // A known text beforehand, so that a copy that does nothing cannot pass on what an earlier
        // case left there.
        QApplication::clipboard()->setText("before");
        if (menu)
            detail.Trigger("mnuCopy");
        else
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);

        QVERIFY(recorder.messages.empty());
        QStringList expected{kHeaderLine};
        for (const int row : rows)
            expected << PlainLine(grid, row);
        // The last line ends in a newline too, and the headings come first even when a single row
        // is copied.
        QCOMPARE(QApplication::clipboard()->text(), expected.join('\n') + '\n');
        // Beside the text, the same rows as a table for a spreadsheet.
        const QString html = QString::fromUtf8(QApplication::clipboard()->mimeData()->data("text/html"));
        // One table row for the headings and one for each schedule row.
        QCOMPARE(html.count("<tr>"), 1 + rows.size());
        // Row 3 holds period 4, so its first cell must have 4 both in the sdval attribute and as
        // its text.
        for (const int row : rows)
            QVERIFY(html.contains(QString("<tr><td sdval=\"%1\" sdnum=\"1033;0;0\">%1</td>").arg(row + 1)));
        QVERIFY(ShownWindow("frmMessage") == nullptr); // a short copy needs no wait window
    }

    void copy_writes_the_locale_s_decimal_separator_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("English") << ","
                                 << ".";
        QTest::newRow("German") << "."
                                << ",";
        // The narrow no-break space takes three bytes in UTF-8, so a group separator is not
        // necessarily a single char.
        QTest::newRow("French") << "\u202F"
                                << ",";
    }
    void copy_writes_the_locale_s_decimal_separator()
    {
        // The clipboard goes to a spreadsheet in the user's language: its numbers have that
        // decimal separator and no grouping. The CSV file keeps its points.
        QFETCH(QString, group);
        QFETCH(QString, decimal);
        const NumberLocale locale{group.toStdString(), decimal.toStdString()};
        // The rate comes before the periods in this struct: 6 percent, 10 periods, 12 a year. The
        // Entries above have the rate last.
        ScheduleTerms terms{10000, 0, -1027.71, 6, 10, 12, false, 1};
        ScheduleRows rows;
        BuildScheduleRows(terms, 10, locale, rows);
        const ScheduleView view(rows, terms, locale);

        // Called directly, without a Detail window, so the test can choose the locale in which the
        // rows are written.
        CopyDetailView(nullptr, view, nullptr);

        const QStringList lines = QApplication::clipboard()->text().split('\n');
        // The expected line is written with points, and each is then replaced: the German row
        // expects "10000,00".
        QCOMPARE(lines[1], QString("1\t10000.00\t-1027.71\t50.00\t9022.29\t50.00").replace('.', decimal));
        const QString html = QString::fromUtf8(QApplication::clipboard()->mimeData()->data("text/html"));
        // The sdval attribute keeps the point in all locales, while the text of the cell has the
        // user's separator.
        QVERIFY(html.contains("<td sdval=\"10000.00\" sdnum=\"1033;0;0.00\">10000" + decimal + "00</td>"));
        // Written from the same view whose rows were built with the foreign separators, so the
        // points must come from the CSV writer.
        const std::string csv = test::Written([&](SaveBuffer& out) { WriteCsv(out, view.Table()); });
        QVERIFY(csv.find("\r\n1,10000.00,-1027.71,50.00,9022.29,50.00\r\n") != std::string::npos);
    }

    void copy_of_a_million_rows_waits_and_can_be_cancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copied to the end") << "";
        QTest::newRow("Cancel clicked") << "click";
        QTest::newRow("Alt+C") << "key";
        QTest::newRow("refused while a job prints") << "busy";
    }
    void copy_of_a_million_rows_waits_and_can_be_cancelled()
    {
        QFETCH(QString, how);
        test::MessageRecorder recorder;
        // A million periods make the copy long enough to show its wait window.
        Detail detail({"100000", "", "-0.05", "1000000", "12", "0.001"});
        QVERIFY(recorder.messages.empty());
        // Stays empty unless a wait window appears, which is how the busy case shows that no copy
        // was started.
        QString label;
        bool enabled = true;
        WhileWaiting watch([&](frmMessage* wait) {
            label = wait->Label1->text();
            enabled = detail.window->isEnabled();
            if (how == "click")
                wait->cmdCancel->click();
            else if (how == "key")
                QTest::keyClick(wait, Qt::Key_C, Qt::AltModifier);
        });
        // The cancelled and refused cases must leave this text in place.
        QApplication::clipboard()->setText("before");
        AsIfAnotherJobRuns(how == "busy", [&] { detail.Trigger("mnuCopy"); });

        if (how == "busy") {
            QCOMPARE(recorder.messages, std::vector<Message>{BusyMessage()});
            QCOMPARE(label, QString());
        } else {
            QVERIFY(recorder.messages.empty());
            QCOMPARE(label, QString("Copying Rows...."));
            QVERIFY(!enabled);
        }
        QVERIFY(detail.window->isEnabled());
        const QString text = QApplication::clipboard()->text();
        // Any non-empty `how` means that the copy did not finish. The clipboard must then be as it
        // was, with no part of the rows on it.
        if (!how.isEmpty()) {
            QCOMPARE(text, QString("before"));
            return;
        }
        // The line of headings and 1,000,000 rows, each ended by a newline.
        QCOMPARE(text.count('\n'), 1000001);
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml()); // text alone, at this length
        // The first and the last row are compared in full; together with the count of lines they
        // show that the text was not cut off.
        QVERIFY(text.startsWith(kHeaderLine + '\n' + PlainLine(detail.Grid(), 0) + '\n'));
        QVERIFY(text.endsWith('\n' + PlainLine(detail.Grid(), 999999) + '\n'));
    }
};

QTEST_MAIN(TestDetailCommands)
#include "test_detailcommands.moc"
