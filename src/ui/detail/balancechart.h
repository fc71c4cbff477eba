#pragma once
// The balance chart of the Detail window: the balance after each period and the Total
// Interest so far against the time from the start, drawn with QPainter from the pixel
// columns the core reduces the schedule to. Moving the pointer over it (or the arrow keys,
// Home and End while it has the focus) shows the nearest period's numbers.

#include "core/chart/chartdecimation.h"
#include "core/chart/chartscale.h"
#include "core/chart/chartticks.h"
#include "core/schedule/schedule.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace calverdon {

// The lines' colours: dark blue for the balance, orange for the interest, told apart also by
// readers who do not see red from green.
inline const QColor kBalanceLineColor(0x00, 0x00, 0x80);
inline const QColor kInterestLineColor(0xD0, 0x60, 0x00);

class BalanceChart : public QWidget {
    Q_OBJECT
public:
    explicit BalanceChart(QWidget* parent = nullptr);

    // Shows `rows` (nullptr: nothing), years counted with `peryr` periods a year. The rows must
    // stay as they are while shown; call again after they change.
    void SetSchedule(const ScheduleRows* rows, double peryr);

    // Where the balance and the Total Interest after `period` (1 to the last) are drawn.
    QPoint BalancePoint(long long period);
    QPoint InterestPoint(long long period);
    // The labels of the value axis (amounts in "Standard", from the lowest), of the time axis
    // (whole years or periods) and the time axis' title, as drawn.
    const QStringList& ValueLabels();
    const QStringList& TimeLabels();
    QString TimeAxisTitle();
    // The period whose numbers are shown, 0 for none.
    long long ReadoutPeriod() const { return readout_; }

    // The chart as a picture of its present size, without the read-out and the focus frame.
    QImage Picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Places the plot, the ticks and the lines for the present size and font when either or
    // the schedule has changed.
    void Layout();
    void Paint(QPainter& painter, bool interactive);
    void PaintAxes(QPainter& painter) const;
    void PaintLines(QPainter& painter) const;
    void PaintLegend(QPainter& painter) const;
    void PaintReadout(QPainter& painter) const;
    void ShowReadout(long long period);

    const ScheduleRows* rows_ = nullptr;
    double peryr_ = 12.0;
    AxisRange values_;
    bool crossesZero_ = false;
    long long readout_ = 0;

    bool laidOut_ = false;
    ChartScale scale_;
    AxisTicks valueTicks_;
    TimeTicks timeTicks_;
    QStringList valueLabels_;
    QStringList timeLabels_;
    std::vector<ChartColumn> columns_;
};

} // namespace calverdon
