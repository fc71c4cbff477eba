#include "ui/detail/detailpanes.h"

#include "ui/detail/balancechart.h"
#include "ui/detail/schedulegrid.h"
#include "ui/detail/schedulemodel.h"
#include "ui/kit/placement.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>

namespace calverdon {

DetailPanes::DetailPanes(QMainWindow* window, QTableView* periods, const ScheduleRows& rows, const ScheduleTerms& terms,
                         ScheduleYears& years)
    : QObject(window)
    , window_(window)
    , grdDetail(periods)
    , rows_(rows)
    , terms_(terms)
    , years_(years)
{
    QWidget* const client = client_ = window->centralWidget();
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
    auto* panes = new QActionGroup(mnuView);
    auto add = [&](const char* name, const char* caption, DetailPane pane) {
        QAction* item = mnuView->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setActionGroup(panes);
        connect(item, &QAction::triggered, this, [this, pane] { Show(pane); });
        return item;
    };
    // Mnemonics that no other command of the window uses.
    mnuViewPeriods = add("mnuViewPeriods", "Pe&riods", DetailPane::Periods);
    mnuViewYearly = add("mnuViewYearly", "&Yearly Totals", DetailPane::YearlyTotals);
    mnuViewChart = add("mnuViewChart", "C&hart", DetailPane::Chart);
    mnuViewPeriods->setChecked(true);
    SetLeastSize();
}

const ScheduleYears& DetailPanes::Years()
{
    if (!yearsCounted_) {
        years_ = ScheduleYears(rows_, terms_.Peryr);
        yearlyModel_->Reload();
        FitColumnToLastRow(grdYearly, 0, kPeriodColumnTwips);
        FitColumnToLastRow(grdYearly, 1, kAmountColumnTwips);
        yearsCounted_ = true;
    }
    return years_;
}

QWidget* DetailPanes::Widget(DetailPane pane) const
{
    switch (pane) {
    case DetailPane::Periods:
        return grdDetail;
    case DetailPane::YearlyTotals:
        return grdYearly;
    default:
        return picChart;
    }
}

void DetailPanes::Show(DetailPane pane)
{
    if (pane == DetailPane::YearlyTotals)
        Years();
    if (pane == DetailPane::Chart && !chartSet_) {
        picChart->SetSchedule(&rows_, terms_.Peryr);
        chartSet_ = true;
    }
    // The focus goes with the pane when it was in the one hidden.
    const bool moveFocus = Widget(pane_)->hasFocus();
    pane_ = pane;
    for (const DetailPane each : {DetailPane::Periods, DetailPane::YearlyTotals, DetailPane::Chart})
        Widget(each)->setVisible(each == pane);
    if (moveFocus)
        Widget(pane)->setFocus();
    (pane == DetailPane::Periods            ? mnuViewPeriods
         : pane == DetailPane::YearlyTotals ? mnuViewYearly
                                            : mnuViewChart)
        ->setChecked(true);
    emit shown(pane);
}

void DetailPanes::SetLeastSize()
{
    // The layout's size is the least: the inner area below the menu bar has it at first, and
    // the window may be made larger in every pane.
    const QSize layout(Px(kDetailClientWidthTwips), Px(kDetailClientHeightTwips));
    client_->setMinimumSize(layout);
    window_->setMinimumSize(layout.width(), layout.height() + window_->menuBar()->sizeHint().height());
    window_->resize(window_->minimumSize());
    PlacePanes();
}

void DetailPanes::PlacePanes()
{
    // Each pane at the grid's place, its right and bottom margins kept as the window grows:
    // the grids show more rows, and the last column takes the width the window gains.
    const QSize client = client_->size();
    const int rightMargin = Px(kDetailClientWidthTwips - kGridLeftTwips - kGridWidthTwips);
    const int bottomMargin = Px(kDetailClientHeightTwips - kGridTopTwips - kGridHeightTwips);
    const QRect place(Px(kGridLeftTwips), Px(kGridTopTwips),
                      std::max(client.width() - Px(kGridLeftTwips) - rightMargin, Px(kGridWidthTwips)),
                      std::max(client.height() - Px(kGridTopTwips) - bottomMargin, Px(kGridHeightTwips)));
    for (QTableView* grid : {grdDetail, grdYearly}) {
        WidenLastColumn(grid, place.width() - grid->width());
        grid->setGeometry(place);
    }
    picChart->setGeometry(place);
}

bool DetailPanes::eventFilter(QObject* watched, QEvent* event)
{
    // Only the client is asked about: the filter sees the events of its end too, when the
    // window around it is already gone.
    if (watched == client_ && event->type() == QEvent::Resize)
        PlacePanes();
    return QObject::eventFilter(watched, event);
}

} // namespace calverdon
