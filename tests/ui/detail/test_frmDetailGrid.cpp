// The Detail window, opened from the calculator as a user opens it.

#include "support/calculator_window.h"
#include "support/printing/recording_printer.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/jobs/progress.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <set>

using namespace calverdon;

namespace {

using test::Entries;
using test::ShowRecorder;

// Returns the first visible Detail window, or null if there is none. A closed window that still
// waits for its deletion is hidden and so doesn't count as open.
frmDetailGrid* OpenDetailWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* detail = qobject_cast<frmDetailGrid*>(window); detail != nullptr && detail->isVisible())
            return detail;
    return nullptr;
}

// Looks at the object name alone and ignores visibility, so a window that was hidden but not
// destroyed still counts as left over.
bool AnyWindowNamed(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name))
            return true;
    return false;
}

// Drives the calculator in these tests. Results are read straight after Detail(), so the tests
// rely on that click running the whole build before it returns.
struct Calculator : test::CalculatorWindow {
    // The cleanup sits in the destructor because a failing QVERIFY or QCOMPARE returns from the
    // test at once. Closing here keeps a Detail window from being found by OpenDetailWindow in the
    // next test, and it happens while the base part of the calculator still exists.
    ~Calculator() override
    {
        if (frmDetailGrid* detail = OpenDetailWindow())
            detail->close();
        QTest::qWait(0); // lets the closed Detail window be deleted
    }
    void Solve(const Entries& entries, const char* solveButton) const { solve(entries, solveButton); }
    // Solves for the future value with the six entries given as "PV|FV|PMT|Periods|Peryr|rate".
    void SolveFutureValue(const QString& entries) const
    {
        // Empty parts are kept by split, so "1000||0|0.004|12|6" gives six parts with an empty FV.
        // The string must hold at least five bars, since the loop reads six parts without checking
        // how many there are.
        const QStringList parts = entries.split('|');
        // Holds the byte arrays whose constData() goes into typed. It is declared outside the loop
        // so that those pointers stay valid until solve has returned.
        std::array<QByteArray, 6> texts;
        Entries typed{};
        for (std::size_t k = 0; k < 6; ++k) {
            texts[k] = parts[static_cast<qsizetype>(k)].toLatin1();
            typed[k] = texts[k].constData();
        }
        solve(typed, "cmdFV");
    }
    void Detail() const { button("cmdDetailGrid")->click(); }
    // Back as before the Detail command: shown, enabled, nothing left of the build.
    bool Restored() const
    {
        // A hidden progress window or a forgotten override cursor fails this as well, not just a
        // calculator that stayed hidden or disabled.
        return form->isVisible() && form->isEnabled() && OpenDetailWindow() == nullptr
            && !AnyWindowNamed("frmStatusBar") && QGuiApplication::overrideCursor() == nullptr;
    }
};

// PMT is empty because the tests solve for it. At 6% a year and 12 periods a year, a period's rate
// is 0.5%, and the payment comes to 1,027.71 over 10 periods.
const Entries kTypicalLoan = {"10000", "0", "", "10", "12", "6"};

} // namespace

// Qt Test runs initTestCase once before the tests. A slot ending in _data fills a table for the
// slot of the same name without that ending, whose body then runs once for each row of the table.
class TestDetailWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::StartAsProgram(); }

    void layout_menu_and_grid()
    {
        // Built directly and not shown, so this test sees the window as its constructor leaves it,
        // without a schedule.
        frmDetailGrid window;
        QCOMPARE(window.windowTitle(), QString("Detail"));
        QCOMPARE(window.centralWidget()->size(), QSize(Px(7965), Px(4845)));
        QCOMPARE(window.minimumSize(), window.size()); // the layout's size is the least
        // The hint combines the minimise and maximise bits, so the check fails if either button is
        // offered.
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));

        struct Place {
            const char* name;
            const char* caption;
            int l, t, w, h;
        };
        // Positions and sizes are in twips. The picture box ends at 6000 + 1815 = 7815, the same
        // right edge as the grid at 120 + 7695. A null caption marks a control that isn't a
        // button, for which the geometry alone is compared.
        const Place places[] = {{"cmdClose", "&Close", 120, 120, 1095, 375},
                                {"cmdPrint", "&Print", 1320, 120, 1095, 375},
                                {"lblStatusBar", nullptr, 4680, 180, 1215, 285},
                                {"picStatusBar", nullptr, 6000, 180, 1815, 285},
                                {"grdDetail", nullptr, 120, 720, 7695, 3885}};
        for (const Place& p : places) {
            auto* control = window.findChild<QWidget*>(p.name);
            // A missing control ends the test here with its name in the report, before the pointer
            // is used.
            QVERIFY2(control != nullptr, p.name);
            QCOMPARE(control->geometry(), TwipsRect(p.l, p.t, p.w, p.h));
            if (p.caption != nullptr)
                QCOMPARE(qobject_cast<QPushButton*>(control)->text(), QString(p.caption));
        }
        auto* label = window.findChild<QLabel*>("lblStatusBar");
        QVERIFY(label->alignment() & Qt::AlignRight);
        // isHidden is asked rather than isVisible, because in a window that hasn't been shown
        // isVisible is false for a child even if nobody hid it.
        QVERIFY(label->isHidden());
        QVERIFY(window.findChild<PictureBox*>("picStatusBar")->isHidden());

        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), QString("&File"));
        QCOMPARE(menus[1]->text(), QString("&Edit"));
        QCOMPARE(menus[2]->text(), QString("&View"));
        // Describes a menu item as text, object name and shortcut, with "-" as the text of a
        // separator. An item without a shortcut keeps the space after its name, which is why some
        // expected strings end in one.
        auto itemsOf = [](QAction* menu) {
            QStringList items;
            for (QAction* item : menu->menu()->actions())
                items << (item->isSeparator() ? QString("-") : item->text()) + " " + item->objectName() + " "
                        + item->shortcut().toString();
            return items;
        };
        QCOMPARE(itemsOf(menus[0]),
                 QStringList({"Save &As mnuSaveAs Ctrl+S", "- mnuSep1 ", "&Print mnuPrint Ctrl+P",
                              "Pri&nter... mnuPrinter ", "- mnuSep2 ", "&Close mnuClose Ctrl+W"}));
        // shortcut() gives the first key sequence alone, so the list above shows Ctrl+W for this
        // item. Escape has to be checked through shortcuts().
        QCOMPARE(window.findChild<QAction*>("mnuClose")->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+W"), QKeySequence(Qt::Key_Escape)}));
        QCOMPARE(itemsOf(menus[1]), QStringList({"&Copy mnuCopy Ctrl+C", "Select &All mnuSelectAll Ctrl+A"}));
        // Alt and a letter reaches one thing each: the buttons and the menus; in each menu,
        // one item.
        std::set<QChar> letters;
        QStringList captions;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            captions << button->text();
        for (QAction* menu : menus)
            captions << menu->text();
        // Takes the letter after the ampersand, so "&Close" gives c and "&File" gives f. insert
        // reports false in second when the letter is already in the set, which makes a clash fail
        // with the caption that caused it.
        for (const QString& caption : captions)
            QVERIFY2(letters.insert(caption[caption.indexOf('&') + 1].toLower()).second, qPrintable(caption));
        // The set starts empty for each menu, so p may serve both the Print button and the Print
        // item. In the File menu the letters are a, p, n and c.
        for (QAction* menu : menus) {
            std::set<QChar> inMenu;
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    QVERIFY2(inMenu.insert(item->text()[item->text().indexOf('&') + 1].toLower()).second,
                             qPrintable(item->text()));
        }

        // Column 0 is 645 twips, the others (7695 - 645 - 390) / 5 = 1332; one fixed header row
        // twice as high as a row, its headings on two lines that fit their columns.
        auto* grid = window.findChild<QTableView*>("grdDetail");
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
        const QHeaderView* heading = grid->horizontalHeader();
        QCOMPARE(heading->count(), 6);
        QCOMPARE(heading->sectionSize(0), Px(645));
        for (int column = 1; column < 6; ++column)
            QCOMPARE(heading->sectionSize(column), Px(1332));
        QVERIFY(grid->verticalHeader()->isHidden()); // no fixed column
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // The vertical header is hidden but still sets the height of the rows, so the heading's
        // height is measured against its default section size.
        QCOMPARE(heading->height(), 2 * grid->verticalHeader()->defaultSectionSize());
        // The blank first line of the Period heading puts its word on the second line, level with
        // the lower lines of the others.
        const QStringList headings = {" \nPeriod",     "Present\nValue", "Payment/\nDeposit", "Interest\nThis Period",
                                      "Future\nValue", "Total\nInterest"};
        const QFontMetrics metrics(heading->font());
        for (int column = 0; column < 6; ++column) {
            const QString text = grid->model()->headerData(column, Qt::Horizontal).toString();
            QCOMPARE(text, headings[column]);
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignCenter));
            // The lines are measured one by one, because the width of a heading is that of its
            // longest line. Each needs 6 pixels to spare within its column.
            for (const QString& line : text.split('\n'))
                QVERIFY2(metrics.horizontalAdvance(line) + 6 <= heading->sectionSize(column), qPrintable(line));
        }
        QVERIFY(2 * metrics.height() + 4 <= heading->height());
        // The count includes the header row, so a window without a schedule reports 1 and not 0.
        QCOMPARE(window.GridRowCount(), 1LL);
    }

    void typical_request_builds_and_shows_the_schedule()
    {
        Calculator calculator;
        test::MessageRecorder recorder;
        calculator.Solve(kTypicalLoan, "cmdPMT");
        calculator.Detail();
        QVERIFY(recorder.messages.empty());
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);
        // The calculator is hidden while Detail is open but must be enabled again, since it was
        // disabled during the build and would otherwise come back unusable.
        QVERIFY(!calculator.form->isVisible());
        QVERIFY(calculator.form->isEnabled());

        // One header row and ten periods. CellText counts the header as row 0 while the model
        // leaves it out, so CellText row 10 and model row 9 are the same period. CellText also
        // separates the lines of a heading with a carriage return, where the model uses a newline.
        QCOMPARE(detail->GridRowCount(), 11LL);
        QCOMPARE(detail->Peryr(), 12.0);
        QCOMPARE(detail->InterestRate(), 6.0);
        QVERIFY(!detail->BeginMode());
        QCOMPARE(Q(detail->CellText(0, 3)), QString("Interest\rThis Period"));
        const QAbstractItemModel* model = detail->findChild<QTableView*>("grdDetail")->model();
        QCOMPARE(model->rowCount(), 10);
        // The figures follow from the payment rounded to cents. Ten payments of 1,027.71 make
        // 10,277.10, which is 0.04 more than the loan and its interest, so the last balance is
        // -0.04 and the total interest is 10,277.10 - 10,000 - 0.04 = 277.06.
        const QStringList last = {"10", "1,022.55", "-1,027.71", "5.11", "-0.04", "277.06"};
        for (int column = 0; column < 6; ++column) {
            QCOMPARE(model->index(9, column).data().toString(), last[column]);
            QCOMPARE(Q(detail->CellText(10, column)), last[column]);
            QCOMPARE(model->index(9, column).data(Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignRight | Qt::AlignVCenter));
        }
        // First period's interest: 10,000 * 0.06 / 12 = 50.00.
        QCOMPARE(model->index(0, 3).data().toString(), QString("50.00"));
    }

    void period_column_fits_the_widest_period_number_data()
    {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<bool>("wider");
        QTest::newRow("ten periods: the layout's width") << "10" << false;
        QTest::newRow("a million periods: wide enough for 1,000,000") << "1000000" << true;
    }
    void period_column_fits_the_widest_period_number()
    {
        QFETCH(QString, periods);
        QFETCH(bool, wider);
        Calculator calculator;
        test::MessageRecorder recorder;
        const QByteArray typed = periods.toLatin1();
        // The tiny rate and payment keep the amounts moderate over a million periods: the first
        // period's interest is 100,000 * 0.00001 / 12, about 0.083, against a payment of 0.05.
        calculator.Solve({"100000", "", "-0.05", typed.constData(), "12", "0.001"}, "cmdFV");
        calculator.Detail();
        QVERIFY(recorder.messages.empty());
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);
        auto* grid = detail->findChild<QTableView*>("grdDetail");
        const int width = grid->horizontalHeader()->sectionSize(0);
        // The last row holds the highest period number and so the widest text of the column.
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        QVERIFY2(width >= grid->sizeHintForIndex(last).width(), qPrintable(last.data().toString())); // not cut
        QCOMPARE(width > Px(645), wider);
        if (!wider)
            QCOMPARE(width, Px(645));
        // A wider Period column must not take its extra width from the next one.
        QCOMPARE(grid->horizontalHeader()->sectionSize(1), Px(1332));
    }

    void tab_leaves_the_grid()
    {
        Calculator calculator;
        calculator.Solve(kTypicalLoan, "cmdPMT");
        calculator.Detail();
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);
        // Keyboard focus needs an active window, so the test activates Detail and waits before it
        // sends keys.
        QApplication::setActiveWindow(detail);
        QVERIFY(QTest::qWaitForWindowActive(detail));
        auto* grid = detail->findChild<QTableView*>("grdDetail");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Right); // arrows move among the cells
        QCOMPARE(grid->currentIndex().column(), 1);
        // A table view normally uses Tab to step to the next cell. Here focus must move on to the
        // Close button, and the unchanged current column shows that the grid didn't use the key
        // itself.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdClose"));
        QCOMPARE(grid->currentIndex().column(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    void closing_by_any_means_brings_the_calculator_back_data()
    {
        // A plain name is a control or action to trigger. After "escape" or "ctrl+w" comes the
        // widget that has the focus when the key is pressed.
        QTest::addColumn<QString>("means");
        QTest::newRow("Close button") << "cmdClose";
        QTest::newRow("Close in the File menu") << "mnuClose";
        QTest::newRow("Alt+C") << "alt+c";
        QTest::newRow("Escape in the grid") << "escape grdDetail";
        QTest::newRow("Escape in the chart") << "escape picChart";
        QTest::newRow("Ctrl+W") << "ctrl+w grdDetail";
        QTest::newRow("the window system's close") << "window";
    }
    void closing_by_any_means_brings_the_calculator_back()
    {
        QFETCH(QString, means);
        Calculator calculator;
        calculator.Solve(kTypicalLoan, "cmdPMT");
        calculator.Detail();
        // QPointer turns null when the window is destroyed, so the test can wait for the deletion
        // without holding a dangling pointer.
        QPointer<frmDetailGrid> detail = OpenDetailWindow();
        QVERIFY(detail);

        // While it is disabled (a print job runs from it) it stays open.
        detail->setEnabled(false);
        detail->close();
        QVERIFY(detail->isVisible());
        // Needed before the real attempt, because a disabled window refuses to close by whatever
        // means.
        detail->setEnabled(true);

        // The row "window" matches none of the named cases and reaches the last branch, which
        // closes the native QWindow instead of calling close() on the widget.
        if (means == "cmdClose")
            detail->findChild<QPushButton*>("cmdClose")->click();
        else if (means == "mnuClose")
            detail->findChild<QAction*>("mnuClose")->trigger();
        else if (means == "alt+c") {
            QApplication::setActiveWindow(detail);
            QVERIFY(QTest::qWaitForWindowActive(detail));
            QTest::keyClick(detail, Qt::Key_C, Qt::AltModifier);
        } else if (means.startsWith("escape") || means.startsWith("ctrl+w")) {
            // Takes what follows the first space, so "escape grdDetail" gives "grdDetail". The
            // chart's pane has to be shown first, as a widget that isn't visible can't receive the
            // focus.
            const QString focus = means.section(' ', 1);
            if (focus == "picChart")
                detail->ShowPane(DetailPane::Chart);
            QApplication::setActiveWindow(detail);
            QVERIFY(QTest::qWaitForWindowActive(detail));
            auto* target = detail->findChild<QWidget*>(focus);
            target->setFocus();
            if (means.startsWith("escape"))
                QTest::keyClick(target, Qt::Key_Escape);
            else
                QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
        } else
            detail->windowHandle()->close();
        // Deletion comes after the close, once events have run, so the condition is polled rather
        // than checked once.
        QTRY_VERIFY(detail.isNull()); // closed and destroyed
        QVERIFY(calculator.Restored());
    }

    void detail_checks_refuse_displayed_zeros_data()
    {
        QTest::addColumn<QString>("entries"); // PV, FV, PMT, Periods, Periods/Year, rate
        QTest::addColumn<QString>("message");
        // The entries are above zero but vanish at the precision shown: 0.004 becomes 0.00 with
        // two decimals, and a rate of 0.00004 becomes 0.000 with three. Solving accepts them and
        // Detail refuses them.
        QTest::newRow("periods shown as 0.00") << "1000||0|0.004|12|6"
                                               << "Periods must be greater than zero.";
        QTest::newRow("periods/year shown as 0.00") << "1000||0|10|0.004|6"
                                                    << "Periods/Year must be greater than zero.";
        QTest::newRow("rate shown as 0.000%") << "1000||0|10|12|0.00004"
                                              << "Interest Rate must be greater than zero.";
    }
    void detail_checks_refuse_displayed_zeros()
    {
        QFETCH(QString, entries);
        QFETCH(QString, message);
        Calculator calculator;
        test::MessageRecorder recorder;
        calculator.SolveFutureValue(entries);
        // Solving must have raised no message, so that the single one counted below comes from the
        // Detail command.
        QVERIFY(recorder.messages.empty());
        calculator.Detail();
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0], WarningMessage(message.toStdString(), "Error!"));
        QVERIFY(calculator.Restored());
    }

    void short_schedules_and_the_progress_window_data()
    {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<long long>("gridRows");
        QTest::addColumn<bool>("progress");
        // The expected rows include the header. A fractional number of periods is rounded to the
        // nearest whole one, with a half going up: 1.4 gives 1 period, 2.5 gives 3 and 0.4 gives
        // none, which still opens the window.
        QTest::newRow("1.4 periods: one row, no progress window") << "1.4" << 2LL << false;
        QTest::newRow("2.5 periods: three rows with the progress window") << "2.5" << 4LL << true;
        QTest::newRow("0.4 periods: the header row alone") << "0.4" << 1LL << false;
    }
    void short_schedules_and_the_progress_window()
    {
        QFETCH(QString, periods);
        QFETCH(long long, gridRows);
        QFETCH(bool, progress);
        Calculator calculator;
        test::MessageRecorder recorder;
        const QByteArray typed = periods.toLatin1();
        calculator.Solve({"1000", "", "-10", typed.constData(), "12", "6"}, "cmdFV");
        // Created after solving, so it records what the Detail command shows. The bool turns into
        // an expected count of 1 or 0.
        ShowRecorder shows;
        calculator.Detail();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(shows.shown.count("frmStatusBar"), std::size_t{progress});
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);
        QCOMPARE(detail->GridRowCount(), gridRows);
        QVERIFY(!AnyWindowNamed("frmStatusBar"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cancel_discards_the_schedule()
    {
        Calculator calculator;
        test::MessageRecorder recorder;
        calculator.Solve({"100000", "", "-599.55", "360", "12", "6"}, "cmdFV");
        // Cancel is pressed while the build lets events run for the second time.
        int seen = 0;
        // Starts as true so that the check below fails if the timer never reaches the press.
        bool calculatorEnabled = true;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            // With an interval of 0 the timer fires whenever the build lets events run. seen grows
            // only while the progress window is visible, because && tests that first, and the
            // second sighting presses Cancel.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "frmStatusBar" && window->isVisible() && ++seen == 2) {
                    calculatorEnabled = calculator.form->isEnabled();
                    window->findChild<QPushButton*>("cmdCancel")->click();
                }
        });
        presser.start(0);
        calculator.Detail();
        presser.stop();
        // Exactly 2 means that the progress window wasn't seen again after the press, so the build
        // didn't carry on.
        QCOMPARE(seen, 2);
        QVERIFY(!calculatorEnabled); // disabled while the schedule is built
        QVERIFY(recorder.messages.empty());
        QVERIFY(calculator.Restored());
    }

    void build_failures_are_reported_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("description");
        QTest::newRow("more periods than a schedule holds") << "1||0|5000001|1000000|0.0001"
                                                            << "A schedule can have at most 5,000,000 periods.";
        // This count is far beyond what an integer type can hold, so the limit has to be tested
        // before any conversion.
        QTest::newRow("1E300 periods") << "1||0|1E300|1E300|0.0001"
                                       << "A schedule can have at most 5,000,000 periods.";
        // At 400% and one period a year the balance grows fivefold each period. Solving for 1.5
        // periods gives 1E307 * 5^1.5, about 1.1E308, which still fits in a double. The schedule
        // rounds to 2 periods and would reach 2.5E308, above the largest double of about 1.8E308.
        QTest::newRow("balance too large in the last period") << "1E307||0|1.5|1|400"
                                                              << "The amounts of period 2 are too large to be shown.";
    }
    void build_failures_are_reported()
    {
        QFETCH(QString, entries);
        QFETCH(QString, description);
        Calculator calculator;
        test::MessageRecorder recorder;
        calculator.SolveFutureValue(entries);
        QVERIFY(recorder.messages.empty());
        calculator.Detail();
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0],
                 WarningMessage("Error loading detail grid. " + description.toStdString(), "Grid Error"));
        QVERIFY(calculator.Restored());
    }

    void save_as_data()
    {
        QTest::addColumn<QString>("answer"); // "-" cancels; NAME is a file in a temporary folder
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message"); // PATH stands for the chosen path
        QTest::newRow("a new file") << "NAME" << true << "";
        QTest::newRow("cancelled: nothing written, nothing shown") << "-" << false << "";
        QTest::newRow("a blank name writes nothing") << "   " << false << "";
        QTest::newRow("a folder that does not exist")
            << "missing/NAME" << false
            << "Error saving detail grid to file. Cannot create PATH: No such file or directory.";
    }
    void save_as()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // replace edits in place, so it works on a copy and leaves answer unchanged.
        // "missing/NAME" becomes a path in a subfolder that nobody created, and an answer without
        // NAME is passed on as it stands.
        const QString path = answer.contains("NAME") ? folder.filePath(QString(answer).replace("NAME", "report.txt"))
                                                     : answer;
        Calculator calculator;
        test::MessageRecorder recorder;
        calculator.Solve(kTypicalLoan, "cmdPMT");
        calculator.Detail();
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);

        // Cancelling is an empty optional, which differs from the blank name that a user could
        // confirm.
        test::SaveAsAnswer chosen(answer == "-" ? std::nullopt : std::optional<std::string>(path.toStdString()));
        ShowRecorder shows;
        detail->findChild<QAction*>("mnuSaveAs")->trigger();
        QCOMPARE(chosen.asked, 1);
        QCOMPARE(QFile::exists(folder.filePath("report.txt")), written);
        if (message.isEmpty())
            QVERIFY(recorder.messages.empty());
        else
            QCOMPARE(recorder.messages.at(0),
                     WarningMessage(QString(message).replace("PATH", path).toStdString(), "Error!"));
        // The status controls also appear when the file can't be created, since the failure comes
        // after saving has begun. A cancelled or blank answer ends before that.
        const bool saving = written || !message.isEmpty();
        QCOMPARE(shows.shown.count("picStatusBar"), std::size_t{saving});
        QCOMPARE(shows.shown.count("lblStatusBar"), std::size_t{saving});
        QVERIFY(detail->findChild<QWidget*>("picStatusBar")->isHidden());
        QVERIFY(detail->findChild<QWidget*>("lblStatusBar")->isHidden());
        if (saving)
            QCOMPARE(detail->findChild<QLabel*>("lblStatusBar")->text(), QString("Saving File"));
        if (written) {
            QFile report(path);
            QVERIFY(report.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = report.readAll().split('\n');
            // Three lines come before the ten periods and four after them, and split yields one
            // more piece after the last newline. The tenth period is therefore at index 3 + 9 = 12
            // and the last of the closing lines at 3 + 10 + 3 = 16. The file is opened without
            // text mode, so the carriage returns remain visible.
            QCOMPARE(lines.size(), 3 + 10 + 4 + 1);
            QCOMPARE(
                lines[12],
                QByteArray(
                    "     10         1,022.55     -1,027.71             5.11            -0.04           277.06\r"));
            QCOMPARE(lines[16], QByteArray(" Payment/Deposit Timing: End\r"));
        }
    }

    void print_is_handed_to_its_hook()
    {
        Calculator calculator;
        test::MessageRecorder recorder;
        // Declared before the printer that writes to it, so it is destroyed after the printer.
        std::vector<std::string> journal;
        test::RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        calculator.Solve(kTypicalLoan, "cmdPMT");
        calculator.Detail();
        frmDetailGrid* detail = OpenDetailWindow();
        QVERIFY(detail != nullptr);
        QSignalSpy requests(detail, &frmDetailGrid::printRequested);
        detail->findChild<QPushButton*>("cmdPrint")->click();
        detail->findChild<QAction*>("mnuPrint")->trigger();
        // The button and the menu item must each raise the signal exactly once, and the journal
        // must show one finished job for each request.
        QCOMPARE(requests.count(), 2);
        QCOMPARE(std::count(journal.begin(), journal.end(), "EndDoc"), 2); // two jobs printed
        QVERIFY(recorder.messages.empty());
        QVERIFY(detail->isVisible());
    }
};

QTEST_MAIN(TestDetailWindow)
#include "test_frmDetailGrid.moc"
