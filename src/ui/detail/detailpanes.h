#pragma once
// The panes of the Detail window's client area, one shown at a time as chosen in its View menu:
// the period grid (the default), the yearly totals in a grid of the same look, or the balance
// chart. The window may be made larger than its layout in every pane, and the panes grow with
// it; its size stays as the user made it when another pane is shown.

#include "core/schedule/schedule.h"
#include "core/schedule/yearlytotals.h"

#include <QObject>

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
    // Keeps the panes filling the client area as the window is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Widget(DetailPane pane) const;
    void SetLeastSize();
    void PlacePanes();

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
};

} // namespace calverdon
