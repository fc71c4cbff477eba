#pragma once
// The panes of the Detail window's client area, one shown at a time as chosen in its View menu:
// the period grid (the default), the yearly totals in a grid of the same look, or the balance
// chart. The grids keep the window at its fixed size; while the chart shows, the window may be
// made larger and the chart grows with it.

#include "core/schedule/schedule.h"
#include "core/schedule/yearlytotals.h"

#include <QObject>
#include <QSize>

class QAction;
class QMainWindow;
class QMenu;
class QTableView;
class QWidget;

namespace calverdon {

class BalanceChart;
class ScheduleModel;

enum class DetailPane { Periods, YearlyTotals, Chart };

class DetailPanes : public QObject {
    Q_OBJECT
public:
    // Adds the yearly grid and the chart to `window`'s client area, where the period grid
    // `periods` lies, and the View menu to its menu bar. The rows, terms and years are the
    // window's; the years are counted into `years`, and the chart drawn, when first shown.
    DetailPanes(QMainWindow* window, QTableView* periods, const ScheduleRows& rows, const ScheduleTerms& terms,
                ScheduleYears& years);

    void Show(DetailPane pane);
    DetailPane Pane() const { return pane_; }

    QTableView* YearlyGrid() const { return grdYearly; }
    BalanceChart* Chart() const { return picChart; }
    // The schedule's years, counted now if they are not yet.
    const ScheduleYears& Years();

signals:
    void shown(DetailPane pane);

protected:
    // Keeps the chart filling the client area as the window is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Widget(DetailPane pane) const;
    void FitWindow();
    void PlaceChart();

    QMainWindow* window_;
    QWidget* client_ = nullptr; // the window's central widget
    QTableView* grdDetail;
    QTableView* grdYearly = nullptr;
    BalanceChart* picChart = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewPeriods = nullptr;
    QAction* mnuViewYearly = nullptr;
    QAction* mnuViewChart = nullptr;

    const ScheduleRows& rows_;
    const ScheduleTerms& terms_;
    ScheduleYears& years_;
    ScheduleModel* yearlyModel_ = nullptr;
    bool yearsCounted_ = false;
    bool chartSet_ = false;
    DetailPane pane_ = DetailPane::Periods;
    QSize chartWindowSize_; // the window's size when the chart was last shown
};

} // namespace calverdon
