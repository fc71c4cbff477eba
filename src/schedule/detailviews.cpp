/*
 * Keeps a period grid, a yearly-totals grid and a chart in one window and shows one of them at a
 * time. A View menu entry triggers Show, which readies the chosen view on first use, swaps
 * visibility, carries the focus over and refits the window. Yearly totals are computed once and
 * the chart receives its rows once, so the rows and terms must be complete before either is asked
 * for. The window is locked to one size for the grids and resizable for the chart, which is placed
 * again when the central widget resizes.
 */
#include "schedule/detailviews.h"

#include "app/placement.h"
#include "schedule/balancechart.h"
#include "schedule/schedulegrid.h"
#include "schedule/schedulemodel.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace calverdon {

DetailViews::DetailViews(QMainWindow* window, QTableView* periods, const ScheduleRows& rows, const ScheduleTerms& terms)
    : QObject(window)
    , window_(window)
    , grdDetail(periods)
    , rows_(rows)
    , terms_(terms)
{
    // The window must have its central widget by now: the new views become its children and it is
    // dereferenced below.
    QWidget* const client = window->centralWidget();
    grdYearly = new QTableView(client);
    yearlyModel_ = new ScheduleModel(years_, grdYearly);
    SetUpScheduleGrid(grdYearly, "grdYearly", "Yearly totals", yearlyModel_);
    grdYearly->hide();
    picChart = new BalanceChart(client);
    picChart->setObjectName("picChart");
    picChart->hide();
    client->installEventFilter(this);

    mnuView = window->menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName("mnuView");
    // An action group is exclusive by default, so checking one entry unchecks the others.
    auto* views = new QActionGroup(mnuView);
    auto add = [&](const char* name, const char* caption, DetailView view) {
        QAction* item = mnuView->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setActionGroup(views);
        // triggered does not fire on setChecked, so Show can set the check mark without calling
        // itself again.
        connect(item, &QAction::triggered, this, [this, view] { Show(view); });
        return item;
    };
    // Mnemonics that no other command of the window uses.
    mnuViewPeriods = add("mnuViewPeriods", "Pe&riods", DetailView::Periods);
    mnuViewYearly = add("mnuViewYearly", "&Yearly Totals", DetailView::YearlyTotals);
    mnuViewChart = add("mnuViewChart", "C&hart", DetailView::Chart);
    mnuViewPeriods->setChecked(true);
    FitWindow();
}

const ScheduleYears& DetailViews::Years()
{
    if (!yearsCounted_) {
        years_ = ScheduleYears(rows_, terms_.Peryr);
        // The model was built on years_, whose contents have just been replaced, so it is reloaded
        // before the columns are fitted.
        yearlyModel_->Reload();
        FitColumnToLastRow(grdYearly, 0, kPeriodColumnTwips);
        FitColumnToLastRow(grdYearly, 1, kAmountColumnTwips);
        // Set last, so that a throw above leaves the totals to be computed on the next call.
        yearsCounted_ = true;
    }
    return years_;
}

QWidget* DetailViews::Widget(DetailView view) const
{
    switch (view) {
    case DetailView::Periods:
        return grdDetail;
    case DetailView::YearlyTotals:
        return grdYearly;
    default:
        return picChart;
    }
}

void DetailViews::Show(DetailView view)
{
    if (view == DetailView::YearlyTotals)
        Years();
    if (view == DetailView::Chart && !chartSet_) {
        picChart->SetSchedule(&rows_, terms_.Peryr);
        chartSet_ = true;
    }
    // Taken before FitWindow fixes the window's size for a grid, which would lose the size the
    // chart had.
    if (view_ == DetailView::Chart && view != DetailView::Chart)
        chartWindowSize_ = window_->size();
    // The focus goes with the view when it was in the one hidden.
    const bool moveFocus = Widget(view_)->hasFocus();
    view_ = view;
    for (const DetailView each : {DetailView::Periods, DetailView::YearlyTotals, DetailView::Chart})
        Widget(each)->setVisible(each == view);
    // Done after the loop, since a hidden widget cannot take the focus at once.
    if (moveFocus)
        Widget(view)->setFocus();
    (view == DetailView::Periods            ? mnuViewPeriods
         : view == DetailView::YearlyTotals ? mnuViewYearly
                                            : mnuViewChart)
        ->setChecked(true);
    FitWindow();
    emit shown(view);
}

void DetailViews::FitWindow()
{
    QWidget* const client = window_->centralWidget();
    const QSize described(Px(kDetailClientWidthTwips), Px(kDetailClientHeightTwips));
    const int menuHeight = window_->menuBar()->sizeHint().height();
    if (view_ != DetailView::Chart) {
        // The inner area below the menu bar has the layout's size; the border is fixed.
        client->setFixedSize(described);
        window_->setFixedSize(described.width(), described.height() + menuHeight);
        return;
    }
    // The chart may have more room, never less than the grids.
    client->setMinimumSize(described);
    // A grid view's setFixedSize set the maximum as well as the minimum; raising it makes the
    // window resizable again.
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->setMinimumSize(described.width(), described.height() + menuHeight);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (chartWindowSize_.isValid())
        window_->resize(chartWindowSize_);
    // A resize to the present size sends no event, so the chart is placed here as well as in
    // eventFilter.
    PlaceChart();
}

void DetailViews::PlaceChart()
{
    // The grid's place, its right and bottom margins kept as the window grows.
    const QSize client = window_->centralWidget()->size();
    const int rightMargin = Px(kDetailClientWidthTwips - kGridLeftTwips - kGridWidthTwips);
    const int bottomMargin = Px(kDetailClientHeightTwips - kGridTopTwips - kGridHeightTwips);
    picChart->setGeometry(Px(kGridLeftTwips), Px(kGridTopTwips), client.width() - Px(kGridLeftTwips) - rightMargin,
                          client.height() - Px(kGridTopTwips) - bottomMargin);
}

bool DetailViews::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_->centralWidget() && event->type() == QEvent::Resize && view_ == DetailView::Chart)
        PlaceChart();
    return QObject::eventFilter(watched, event);
}

} // namespace calverdon
