// The Detail window's View menu: the period grid, the yearly totals and the balance chart, as
// a user switches between them.

#include "support/detail_window.h"
#include "support/windows.h"
#include "ui/detail/balancechart.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/detail/schedulemodel.h"
#include "ui/kit/look.h"
#include "ui/kit/placement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace calverdon;

namespace {

// Ten monthly payments at 6 percent, with the payment already known, so no calculator is needed to
// solve for it. The caller owns the window, which goes when the pointer does.
std::unique_ptr<frmDetailGrid> TypicalLoan()
{
    return test::ShownDetail(10000, -1027.71, 10, 12, 6);
}

// Gives null for a name that does not exist, and the callers use the result at once, so a renamed
// action ends the run instead of failing one check.
QAction* Item(const frmDetailGrid& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The size the window is laid out for, without its menu bar, whose height has to be added before
// comparing with the size of the window.
QSize LayoutSize()
{
    return {Px(7965), Px(4845)};
}

// The six texts of a row of a grid, joined by "|".
QString RowText(const QTableView* grid, int row)
{
    // The texts are read from the model, so a row that is scrolled out of view or in a hidden grid
    // can be compared too.
    QStringList cells;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        cells << grid->model()->index(row, column).data().toString();
    return cells.join('|');
}

// The terms of a schedule as the columns of a table of cases.
void AddScheduleColumns()
{
    // ShownChartOfRow fetches these columns by name and as double, so names and types must change
    // in both places together.
    QTest::addColumn<double>("pv");
    QTest::addColumn<double>("pmt");
    QTest::addColumn<double>("periods");
    QTest::addColumn<double>("peryr");
    QTest::addColumn<double>("rate");
}

// The Detail window of the schedule in the current row of AddScheduleColumns, its chart shown.
std::unique_ptr<frmDetailGrid> ShownChartOfRow()
{
    // QFETCH looks its value up by name in the data row now running, so it works in a helper as
    // long as the calling test's data function began with AddScheduleColumns.
    QFETCH(double, pv);
    QFETCH(double, pmt);
    QFETCH(double, periods);
    QFETCH(double, peryr);
    QFETCH(double, rate);
    auto window = test::ShownDetail(pv, pmt, periods, peryr, rate);
    window->ShowPane(DetailPane::Chart);
    return window;
}

// Gives the letter behind the first "&" in lower case: "Pe&riods" gives r and "C&hart" gives h. A
// caption without one, or with the "&" at its end, gives the null character.
QChar Mnemonic(const QString& caption)
{
    const qsizetype amp = caption.indexOf('&');
    return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toLower() : QChar();
}

} // namespace

// Opens the Detail window on chosen schedules, changes panes through the menu or ShowPane, and
// reads back what the widgets hold: cell texts, column widths, geometry, focus and the chart's
// labels and pixels. Pixel positions are asked of the chart through BalancePoint and
// InterestPoint, so the tests hold at any screen resolution. Some tests build the rows themselves
// and pass them to the models or to a chart without a window, in order to choose the separators.
class TestDetailPanes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::StartAsProgram(); }

    void view_menu_and_its_mnemonics()
    {
        const auto window = TypicalLoan();
        const QMenu* view = window->findChild<QMenu*>("mnuView");
        QVERIFY(view != nullptr);
        QCOMPARE(view->title(), QString("&View"));
        // Caption, object name and checked state are joined into one string per item, so a single
        // comparison covers them and the order of the items.
        QStringList items;
        for (QAction* item : view->actions())
            items << item->text() + " " + item->objectName() + (item->isChecked() ? " checked" : "");
        QCOMPARE(
            items,
            QStringList({"Pe&riods mnuViewPeriods checked", "&Yearly Totals mnuViewYearly", "C&hart mnuViewChart"}));
        QVERIFY(view->actions().at(0)->actionGroup()->isExclusive());
        QCOMPARE(window->Pane(), DetailPane::Periods);

        // Alt and a letter reaches each menu and button; no two share it, and no letter of the
        // View menu serves anything else in the window.
        std::set<QChar> reachable;
        QStringList captions;
        for (QAction* menu : window->menuBar()->actions())
            captions << menu->text();
        for (QPushButton* button : window->findChildren<QPushButton*>())
            captions << button->text();
        // insert() reports false for a letter already in the set, which is how a clash is found.
        // Captions without a mnemonic share the null character, so a second one of those fails
        // too.
        for (const QString& caption : captions)
            QVERIFY2(reachable.insert(Mnemonic(caption)).second, qPrintable(caption));
        // Starts from the letters of the menu bar and the buttons, and then takes in the items of
        // the other menus.
        std::set<QChar> elsewhere = reachable;
        for (QAction* menu : window->menuBar()->actions()) {
            // A new set for each menu, since letters need to differ only within one menu. Two
            // menus other than View may use the same letter.
            std::set<QChar> inMenu;
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator()) {
                    QVERIFY2(inMenu.insert(Mnemonic(item->text())).second, qPrintable(item->text()));
                    if (menu->menu() != view)
                        elsewhere.insert(Mnemonic(item->text()));
                }
        }
        // A stricter rule for View: its letters may not occur in another menu, in the menu bar or
        // on a button.
        for (QAction* item : view->actions())
            QVERIFY2(!elsewhere.count(Mnemonic(item->text())), qPrintable(item->text()));
    }

    void yearly_totals_in_a_grid_of_the_same_look_data()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        // A full year has twelve payments, 12 x 1,199.10 = 14,389.20. The total interest in the
        // last column runs on from year to year, while the interest column is that of the year
        // alone.
        QTest::newRow("30-year mortgage") << 360.0 << 30 << "2|13–24|-14,389.20|11,781.71|194,936.50|23,714.90"
                                          << "30|349–360|-14,389.20|457.00|1.06|231,677.06";
        // 30.5 periods make 31 rows, so the third year holds periods 25 to 31 and seven whole
        // payments: 7 x 1,199.10 = 8,393.70.
        QTest::newRow("30.5 periods: a short last year")
            << 30.5 << 3 << "2|13–24|-14,389.20|11,781.71|194,936.50|23,714.90"
            << "3|25–31|-8,393.70|6,799.02|193,341.81|30,513.91";
    }
    void yearly_totals_in_a_grid_of_the_same_look()
    {
        QFETCH(double, periods);
        QFETCH(int, years);
        QFETCH(QString, second);
        QFETCH(QString, last);
        const auto window = test::ShownDetail(200000, -1199.10, periods, 12, 6);
        Item(*window, "mnuViewYearly")->trigger();
        QCOMPARE(window->Pane(), DetailPane::YearlyTotals);
        auto* yearly = window->findChild<QTableView*>("grdYearly");
        QVERIFY(yearly->isVisible());
        QVERIFY(window->findChild<QTableView*>("grdDetail")->isHidden());
        // Both grids occupy the same place, so changing the pane does not move anything in the
        // window.
        QCOMPARE(yearly->geometry(), window->findChild<QTableView*>("grdDetail")->geometry());
        QCOMPARE(yearly->model()->rowCount(), years);
        QCOMPARE(RowText(yearly, 1), second);
        QCOMPARE(RowText(yearly, years - 1), last);

        // The headings of one word have a blank first line, which puts the word on the lower line,
        // level with the second line of the others.
        const QStringList headings = {" \nYear",     " \nPeriods",    "Payments/\nDeposits",
                                      " \nInterest", "Future\nValue", "Total\nInterest"};
        const QFontMetrics metrics(yearly->horizontalHeader()->font());
        for (int column = 0; column < 6; ++column) {
            const QString text = yearly->model()->headerData(column, Qt::Horizontal).toString();
            QCOMPARE(text, headings[column]);
            // Each line is measured by itself, as the width of a heading is that of its longer
            // line; six pixels are left for the margins.
            for (const QString& line : text.split('\n'))
                QVERIFY2(metrics.horizontalAdvance(line) + 6 <= yearly->horizontalHeader()->sectionSize(column),
                         qPrintable(line));
            QCOMPARE(yearly->model()->index(0, column).data(Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignRight | Qt::AlignVCenter));
        }
        // Showing the yearly totals must leave the window at the size of its layout plus the menu
        // bar.
        QCOMPARE(window->size(), QSize(LayoutSize().width(), LayoutSize().height() + window->menuBar()->height()));
        QVERIFY(window->findChild<QPushButton*>("cmdPrint")->isEnabled());
    }

    void grids_show_the_users_separators_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("period"); // the cells of period 24
        QTest::addColumn<QString>("year"); // the cells of year 2
        // The figures can be followed by hand: 2,389,607.83 + 9,956.70 - 15,000.00 = 2,384,564.53,
        // and a year has 12 x 15,000.00 = 180,000.00 of payments.
        QTest::newRow("comma and point") << ","
                                         << "."
                                         << "24|2,389,607.83|-15,000.00|9,956.70|2,384,564.53|244,564.53"
                                         << "2|13\u201324|-180,000.00|120,842.62|2,384,564.53|244,564.53";
        // This separator takes three bytes in UTF-8, so code that counts a separator as one byte
        // would cut or garble these cells.
        QTest::newRow("narrow no-break space and comma")
            << "\u202f"
            << ","
            << "24|2\u202f389\u202f607,83|-15\u202f000,00|9\u202f956,70|2\u202f384\u202f564,53|244\u202f564,53"
            << "2|13\u201324|-180\u202f000,00|120\u202f842,62|2\u202f384\u202f564,53|244\u202f564,53";
        QTest::newRow("apostrophe and point") << "'"
                                              << "."
                                              << "24|2'389'607.83|-15'000.00|9'956.70|2'384'564.53|244'564.53"
                                              << "2|13\u201324|-180'000.00|120'842.62|2'384'564.53|244'564.53";
    }
    void grids_show_the_users_separators()
    {
        // The texts reach the grids whole whatever bytes the separators take.
        QFETCH(QString, group);
        QFETCH(QString, decimal);
        QFETCH(QString, period);
        QFETCH(QString, year);
        ScheduleTerms terms = ReadBackTerms(2500000, 0, -15000, 24, 12, 5, false, NumberLocale{});
        ScheduleRows rows;
        // The rows are formatted with the separators of the data row, though the terms were read
        // back with the default ones.
        QVERIFY(BuildScheduleRows(terms, 24, NumberLocale{group.toStdString(), decimal.toStdString()}, rows));
        const ScheduleYears years(rows, terms.Peryr);
        // One model class serves both grids, over the period rows and over the yearly totals, so
        // both are checked with the same helper.
        ScheduleModel periods(rows, nullptr);
        ScheduleModel yearly(years, nullptr);
        periods.Reload();
        yearly.Reload();
        auto cells = [](const ScheduleModel& model, int row) {
            QStringList texts;
            for (int column = 0; column < model.columnCount(); ++column)
                texts << model.index(row, column).data().toString();
            return texts.join('|');
        };
        // Rows count from zero: row 23 is period 24, and row 1 is year 2.
        QCOMPARE(cells(periods, 23), period);
        QCOMPARE(cells(yearly, 1), year);
    }

    void period_numbers_widen_their_columns()
    {
        // 5,000,000 periods, one a year: "4,999,999–4,999,999" and the year 5,000,000.
        const auto window = test::ShownDetail(100000, -0.05, 5000000, 1, 0.001);
        window->ShowPane(DetailPane::YearlyTotals);
        auto* yearly = window->findChild<QTableView*>("grdYearly");
        // The last row holds the longest numbers, so columns that fit it fit the rows above.
        const int last = yearly->model()->rowCount() - 1;
        // With one period a year, the range of a year begins and ends with the same number.
        QCOMPARE(yearly->model()->index(last, 1).data().toString(), QString("5,000,000–5,000,000"));
        // The year and the range of periods are the columns whose texts grow with the length of
        // the schedule. They must be at least as wide as the view itself asks for.
        for (int column = 0; column < 2; ++column)
            QVERIFY(yearly->horizontalHeader()->sectionSize(column)
                    >= yearly->sizeHintForIndex(yearly->model()->index(last, column)).width());
        // The columns behind them keep the width of the layout.
        QCOMPARE(yearly->horizontalHeader()->sectionSize(2), Px(1332));
    }

    void the_window_grows_in_every_pane()
    {
        // A 30-year mortgage: far more rows than the grid shows.
        const auto window = test::ShownDetail(100000, -599.55, 360, 12, 6);
        // The window opens at its smallest size, so this is both the starting point and the limit
        // tested further down.
        const QSize least = window->size();
        QCOMPARE(window->minimumSize(), least);
        // A bound larger than common screens: the window must not have a fixed or nearly fixed
        // size.
        QVERIFY(window->maximumSize().width() > 4000 && window->maximumSize().height() > 4000);
        auto* periods = window->findChild<QTableView*>("grdDetail");
        auto* yearly = window->findChild<QTableView*>("grdYearly");
        auto* chart = window->findChild<BalanceChart*>("picChart");
        const QRect place = TwipsRect(120, 720, 7695, 3885);
        // rowAt gives the row under the viewport's last pixel, that is the last one in view. It
        // gives -1 below the end of the rows, which is why the schedule has to be longer than the
        // grid.
        const int rowsShown = periods->rowAt(periods->viewport()->height() - 1);
        // The yearly totals are shown once before their widths are read, because their columns are
        // settled when the pane is first shown.
        window->ShowPane(DetailPane::YearlyTotals);
        auto widths = [](const QTableView* grid) {
            QList<int> sizes;
            for (int column = 0; column < grid->horizontalHeader()->count(); ++column)
                sizes << grid->horizontalHeader()->sectionSize(column);
            return sizes;
        };
        const QList<int> periodWidths = widths(periods);
        const QList<int> yearlyWidths = widths(yearly);
        window->ShowPane(DetailPane::Periods);

        const QSize more(300, 200);
        window->resize(least + more);
        // The new geometry may arrive with later events, so the comparison is repeated until it
        // holds or times out.
        QTRY_COMPARE(periods->geometry(), QRect(place.topLeft(), place.size() + more));
        QVERIFY(periods->rowAt(periods->viewport()->height() - 1) > rowsShown);
        // The columns keep their widths; the last one takes the width gained.
        QList<int> wider = periodWidths;
        // The window becomes 300 pixels wider, and the whole 300 go to the last column.
        wider.last() += more.width();
        QCOMPARE(widths(periods), wider);

        // The size holds from pane to pane, and each fills the room.
        for (const DetailPane pane : {DetailPane::YearlyTotals, DetailPane::Chart, DetailPane::Periods}) {
            // Panes that are hidden must follow the size as well, so all three geometries are
            // compared whichever pane is in view.
            window->ShowPane(pane);
            QCOMPARE(window->size(), least + more);
            QCOMPARE(periods->geometry(), QRect(place.topLeft(), place.size() + more));
            QCOMPARE(yearly->geometry(), periods->geometry());
            QCOMPARE(chart->geometry(), periods->geometry());
        }
        wider = yearlyWidths;
        wider.last() += more.width();
        QCOMPARE(widths(yearly), wider);

        // Never smaller than the layout, where the columns are as they were.
        window->resize(least - QSize(100, 100));
        // Asked for 100 pixels less each way, the window stops at its minimum.
        QTRY_COMPARE(window->size(), least);
        QCOMPARE(periods->geometry(), place);
        QCOMPARE(widths(periods), periodWidths);
        QCOMPARE(widths(yearly), yearlyWidths);

        // The yearly totals counted when the window is already larger.
        const auto grown = test::ShownDetail(100000, -599.55, 360, 12, 6);
        // Here the resize comes before the first showing of the yearly pane. The widths must equal
        // those of the window that was enlarged afterwards.
        grown->resize(least + more);
        grown->ShowPane(DetailPane::YearlyTotals);
        wider = yearlyWidths;
        wider.last() += more.width();
        QCOMPARE(widths(grown->findChild<QTableView*>("grdYearly")), wider);
    }

    void the_chart_has_no_printed_form()
    {
        const auto window = TypicalLoan();
        auto* print = window->findChild<QPushButton*>("cmdPrint");
        // The chart comes up twice, each time followed by a pane that can be printed, so the
        // button and the menu item must be switched back on as well as off.
        for (const auto& [pane, printable] :
             {std::pair{DetailPane::Chart, false}, std::pair{DetailPane::YearlyTotals, true},
              std::pair{DetailPane::Chart, false}, std::pair{DetailPane::Periods, true}}) {
            window->ShowPane(pane);
            QCOMPARE(print->isEnabled(), printable);
            QCOMPARE(Item(*window, "mnuPrint")->isEnabled(), printable);
        }
    }

    void the_focus_goes_with_the_pane()
    {
        const auto window = TypicalLoan();
        // QApplication::focusWidget() knows only the active window, so the window must be active
        // before the focus can be followed.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* grid = window->findChild<QTableView*>("grdDetail");
        // The grid that is about to be hidden has the focus; without a hand-over the keys would no
        // longer reach the pane in view.
        grid->setFocus();
        window->ShowPane(DetailPane::Chart);
        QCOMPARE(QApplication::focusWidget(), window->findChild<BalanceChart*>("picChart"));
        window->ShowPane(DetailPane::YearlyTotals);
        QCOMPARE(QApplication::focusWidget(), window->findChild<QTableView*>("grdYearly"));
    }

    void the_chart_in_words()
    {
        const auto window = TypicalLoan();
        window->ShowPane(DetailPane::Chart);
        const auto* chart = window->findChild<BalanceChart*>("picChart");
        QCOMPARE(chart->accessibleName(), QString("Balance chart"));
        // The description carries the amounts as the grid shows them. The last balance is -0.04
        // and not zero because the payment is rounded to the cent.
        QCOMPARE(chart->accessibleDescription(),
                 QString("The balance falls from 9,022.29 after period 1 to -0.04 after period 10. The total interest "
                         "is 277.06."));
    }

    void the_pointer_and_the_keys_read_out_a_period()
    {
        const auto window = TypicalLoan();
        window->ShowPane(DetailPane::Chart);
        auto* chart = window->findChild<BalanceChart*>("picChart");
        // 0 stands for no period read out, as the periods count from 1.
        QCOMPARE(chart->ReadoutPeriod(), 0LL);
        const QPoint fourth = chart->BalancePoint(4);
        // Two pixels to the side is still nearest to period 4, and the height within the plot has
        // no influence on which period is read.
        QTest::mouseMove(chart, fourth + QPoint(2, 30)); // a little right of period 4, below its point
        QTRY_COMPARE(chart->ReadoutPeriod(), 4LL);
        // Below the plot the pointer reads nothing, so the period shown before has to be cleared.
        QTest::mouseMove(chart, QPoint(fourth.x(), chart->height() - 2)); // under the plot
        QTRY_COMPARE(chart->ReadoutPeriod(), 0LL);

        chart->setFocus();
        // Each key starts from the period the one before it reached. The second Right stays at 10,
        // the last period, and PageDown from 1 stops at 10 too instead of running past the end.
        for (const auto& [key, period] :
             {std::pair{Qt::Key_End, 10LL}, std::pair{Qt::Key_Left, 9LL}, std::pair{Qt::Key_Right, 10LL},
              std::pair{Qt::Key_Right, 10LL}, std::pair{Qt::Key_Home, 1LL}, std::pair{Qt::Key_PageDown, 10LL}}) {
            QTest::keyClick(chart, key);
            QCOMPARE(chart->ReadoutPeriod(), period);
        }
        // The number pad's keys with Num Lock off move the same way.
        QTest::keyClick(chart, Qt::Key_Home, Qt::KeypadModifier);
        QCOMPARE(chart->ReadoutPeriod(), 1LL);
        QTest::keyClick(chart, Qt::Key_Right, Qt::KeypadModifier);
        QCOMPARE(chart->ReadoutPeriod(), 2LL);
    }

    void the_chart_holds_any_schedule_data()
    {
        AddScheduleColumns();
        QTest::newRow("one period") << 10000.0 << -1027.71 << 1.0 << 12.0 << 6.0;
        QTest::newRow("amounts of 300 digits") << 1E300 << -1E299 << 20.0 << 1.0 << 5.0;
        // The largest double is about 1.798E308. At this small rate the balances stay below it,
        // but a sum or a margin added to them could overflow.
        QTest::newRow("balances near the largest double") << 1.75E308 << 0.0 << 20.0 << 1.0 << 0.001;
        // All 50 periods lie within a tiny fraction of one year, so a time axis counted in whole
        // years would have nothing to mark.
        QTest::newRow("more periods a year than the schedule has") << 1000.0 << -10.0 << 50.0 << 1E300 << 6.0;
        QTest::newRow("a period every two years") << 1000.0 << 0.0 << 5.0 << 0.5 << 6.0;
        QTest::newRow("5,000,000 periods") << 100000.0 << -0.05 << 5000000.0 << 12.0 << 0.001;
    }
    void the_chart_holds_any_schedule()
    {
        QFETCH(double, periods);
        const auto window = ShownChartOfRow();
        auto* chart = window->findChild<BalanceChart*>("picChart");
        QVERIFY(!chart->Picture().isNull());
        // Every point lies within the chart, the first left of the last.
        const auto last = static_cast<long long>(std::llround(periods));
        for (const QPoint& point :
             {chart->BalancePoint(1), chart->BalancePoint(last), chart->InterestPoint(1), chart->InterestPoint(last)})
            QVERIFY2(chart->rect().contains(point), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
        // Not strictly less, because with a single period the first and the last point are the
        // same.
        QVERIFY(chart->BalancePoint(1).x() <= chart->BalancePoint(last).x());
        // Whatever period the pointer picks, the key that follows must end on one that exists,
        // even where thousands share a pixel column.
        QTest::mouseMove(chart, chart->rect().center());
        QTest::keyClick(chart, Qt::Key_PageDown);
        QVERIFY(chart->ReadoutPeriod() >= 1 && chart->ReadoutPeriod() <= last);
    }

    // Where a pixel column holds several periods, the line runs down and up again within it:
    // the turns must not draw spikes past the values of the column and its neighbours.
    void the_balance_line_stays_within_its_values_data()
    {
        AddScheduleColumns();
        QTest::newRow("the typical loan") << 10000.0 << -1027.71 << 10.0 << 12.0 << 6.0;
        QTest::newRow("two or three periods a pixel column") << 10000.0 << -10.0 << 1000.0 << 52.0 << 3.0;
        QTest::newRow("a 30-year daily savings plan") << 0.0 << -5.0 << 10950.0 << 365.0 << 4.0;
    }
    // Collects from BalancePoint the rows that the balances take in each pixel column, then
    // searches the drawn chart for pixels of the line's colour and requires them to lie within
    // those rows and the ones of the adjoining columns.
    void the_balance_line_stays_within_its_values()
    {
        QFETCH(double, periods);
        const auto window = ShownChartOfRow();
        auto* chart = window->findChild<BalanceChart*>("picChart");
        // The rows each pixel column's balances take.
        std::map<int, std::pair<int, int>> rowsOf;
        // Starts at the bottom edge and moves up to the topmost balance point, as y grows
        // downwards.
        int highest = chart->height();
        for (long long period = 1; period <= static_cast<long long>(periods); ++period) {
            const QPoint at = chart->BalancePoint(period);
            // The first period in a column enters its y as both ends; later ones find the entry
            // and only widen it. The values 50, 48 and 53 leave the pair 48, 53.
            auto [entry, added] = rowsOf.try_emplace(at.x(), at.y(), at.y());
            entry->second = {std::min(entry->second.first, at.y()), std::max(entry->second.second, at.y())};
            highest = std::min(highest, at.y());
        }
        // Drawn at the chart's own size and at scale 1.0, so a pixel of the picture has the same
        // coordinates as the points collected above.
        const QImage picture = chart->Drawn(chart->size(), 1.0, kFormBackground);
        constexpr int kReach = 2; // the line's width and a pixel of rounding
        int balancePixels = 0;
        for (const auto& [x, rows] : rowsOf) {
            // The line joins each column to its neighbours.
            int top = rows.first;
            int bottom = rows.second;
            // A column beside this one may hold no point at all when the periods lie far apart;
            // then it adds nothing to the range.
            for (const int next : {x - 1, x + 1})
                if (const auto found = rowsOf.find(next); found != rowsOf.end()) {
                    top = std::min(top, found->second.first);
                    bottom = std::max(bottom, found->second.second);
                }
            // Below the legend, which shows the line's colour too.
            for (int y = highest - kReach; y < picture.height(); ++y) {
                // Compares the exact colour, so pixels blended with the background are passed
                // over.
                if (picture.pixelColor(x, y) != kBalanceLineColor)
                    continue;
                ++balancePixels;
                QVERIFY2(y >= top - kReach && y <= bottom + kReach,
                         qPrintable(QString("column %1: a balance pixel at row %2, the values at rows %3 to %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(top)
                                        .arg(bottom)));
            }
        }
        // Without this, a chart that draws no balance line would pass. The least expected is one
        // pixel for each column that has a point, taken over the whole line.
        QVERIFY(balancePixels >= static_cast<int>(rowsOf.size()));
    }

    void axes_in_round_numbers_of_the_users_format_data()
    {
        QTest::addColumn<double>("pv");
        QTest::addColumn<double>("pmt");
        QTest::addColumn<double>("periods");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("title");
        QTest::newRow("the typical loan, in periods")
            << 10000.0 << -1027.71 << 10.0 << ","
            << "." << QStringList{"0.00", "2,000.00", "4,000.00", "6,000.00", "8,000.00"}
            << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << "Periods";
        // 360 periods at 12 a year are 30 years, so the axis is marked in years, in steps of five.
        // The ten periods above are too few for that and are counted singly.
        QTest::newRow("a 30-year mortgage, in years")
            << 200000.0 << -1199.10 << 360.0 << ","
            << "." << QStringList{"0.00", "50,000.00", "100,000.00", "150,000.00", "200,000.00"}
            << QStringList{"0", "5", "10", "15", "20", "25", "30"} << "Years";
        // Differs from the row before in the separators alone: the amounts change their look,
        // while the years stay as they are.
        QTest::newRow("the mortgage where the group is . and the decimal ,")
            << 200000.0 << -1199.10 << 360.0 << "."
            << "," << QStringList{"0,00", "50.000,00", "100.000,00", "150.000,00", "200.000,00"}
            << QStringList{"0", "5", "10", "15", "20", "25", "30"} << "Years";
    }
    void axes_in_round_numbers_of_the_users_format()
    {
        QFETCH(double, pv);
        QFETCH(double, pmt);
        QFETCH(double, periods);
        QFETCH(QString, group);
        QFETCH(QString, decimal);
        QFETCH(QStringList, values);
        QFETCH(QStringList, times);
        QFETCH(QString, title);
        const NumberLocale locale{group.toStdString(), decimal.toStdString()};
        // The terms are read back with the default separators; those of the data row enter with
        // BuildScheduleRows.
        ScheduleTerms terms = ReadBackTerms(pv, 0, pmt, periods, 12, 6, false, NumberLocale{});
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, ScheduleRowCount(periods), locale, rows));
        // A chart without a window. It is handed the address of `rows`, which is declared before
        // it and therefore outlives it.
        BalanceChart chart;
        chart.resize(TwipsRect(120, 720, 7695, 3885).size()); // as the Detail window shows it first
        chart.SetSchedule(&rows, terms.Peryr);
        QCOMPARE(chart.ValueLabels(), values);
        QCOMPARE(chart.TimeLabels(), times);
        QCOMPARE(chart.TimeAxisTitle(), title);
    }

    void amounts_too_long_for_their_labels_are_cut_in_the_middle()
    {
        const auto window = test::ShownDetail(1E300, -1E299, 20, 1, 5);
        window->ShowPane(DetailPane::Chart);
        auto* chart = window->findChild<BalanceChart*>("picChart");
        // Written out in full, an amount of this size has some 300 digits and would take more room
        // than the whole chart.
        const QStringList labels = chart->ValueLabels();
        QVERIFY(labels.size() >= 2);
        QVERIFY(labels.contains("0.00")); // a short label stays whole
        for (const QString& label : labels) {
            // The end of the amount must survive the cut, so that the decimals stay readable.
            QVERIFY2(label.endsWith(".00"), qPrintable(label));
            // However long the amounts are, the labels may take a third of the width at most,
            // which leaves the rest to the plot.
            QVERIFY(chart->fontMetrics().horizontalAdvance(label) <= chart->width() / 3);
            // U+2026 is the ellipsis. With it in the label and a digit or a minus sign in front,
            // the cut must lie in the middle and not at the start.
            if (label != "0.00")
                QVERIFY2(label.contains(QChar(0x2026)) && (label[0].isDigit() || label[0] == '-'), qPrintable(label));
        }
    }

    // The read-out's box, on either side of the pointer, stays within the plot: nothing of
    // the plot's white in the margins at the chart's left and right edges.
    void a_read_out_of_long_amounts_stays_within_the_plot()
    {
        const auto window = test::ShownDetail(1E300, -1E299, 20, 1, 5);
        window->ShowPane(DetailPane::Chart);
        auto* chart = window->findChild<BalanceChart*>("picChart");
        // Of 20 periods, 2 lies near the left edge and 19 near the right, so the box has little
        // room on one side or the other.
        for (const long long period : {2LL, 19LL}) {
            QTest::mouseMove(chart, QPoint(chart->BalancePoint(period).x(), chart->height() / 2));
            // Makes sure that a read-out is up before the picture is taken; without one the
            // margins would prove nothing.
            QCOMPARE(chart->ReadoutPeriod(), period);
            const QImage shown = chart->grab().toImage();
            // Two pixels in from either edge, in the margins outside the plot, where white could
            // only come from a box that reaches too far.
            for (const int x : {2, chart->width() - 3})
                for (int y = 0; y < shown.height(); ++y)
                    QVERIFY2(shown.pixelColor(x, y) != QColor(Qt::white),
                             qPrintable(QString("period %1: white at %2,%3").arg(period).arg(x).arg(y)));
        }
    }

    void a_schedule_without_periods()
    {
        // 0.4 periods come to no row at all, so both panes have to cope with an empty schedule.
        const auto window = test::ShownDetail(1000, -10, 0.4, 12, 6);
        window->ShowPane(DetailPane::YearlyTotals);
        QCOMPARE(window->findChild<QTableView*>("grdYearly")->model()->rowCount(), 0);
        window->ShowPane(DetailPane::Chart);
        auto* chart = window->findChild<BalanceChart*>("picChart");
        QCOMPARE(chart->accessibleDescription(), QString("The schedule has no periods."));
        QTest::mouseMove(chart, chart->rect().center());
        QTest::keyClick(chart, Qt::Key_End);
        // Neither the pointer nor the End key finds a period to read, so the value stays at 0 and
        // does not become 1 or a last period that does not exist.
        QCOMPARE(chart->ReadoutPeriod(), 0LL);
        // Even then there is a picture to show or save.
        QVERIFY(!chart->Picture().isNull());
    }
};

QTEST_MAIN(TestDetailPanes)
#include "test_detailpanes.moc"
