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

// The least size, in pixels, of the chart's picture.
inline constexpr QSize kPictureSize(1600, 1000);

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

    // The chart as Save As and Copy give it: drawn by Drawn() on white, in its present size
    // but at least half of kPictureSize, at twice the screen's pixels, so that the image has
    // at least kPictureSize pixels and its text the proportions of the screen's.
    QImage Picture();
    // The chart drawn by the code that paints it on screen, without the read-out and the
    // focus frame, into a picture of `size` (in the screen's pixels) at `pixelRatio` image
    // pixels to each, `surround` around the plot.
    QImage Drawn(QSize size, qreal pixelRatio, const QColor& surround);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where everything goes in a chart of one size: the plot, the ticks and their labels, and
    // the lines' pixel columns.
    struct Plot {
        QSize size;
        ChartScale scale;
        AxisTicks valueTicks;
        TimeTicks timeTicks;
        QStringList valueLabels;
        QStringList timeLabels;
        std::vector<ChartColumn> columns;
    };

    // The plot of a chart of `size` in the present font.
    Plot LayOut(QSize size) const;
    // The plot of the widget's own size, laid out again when the size, the font or the
    // schedule has changed.
    const Plot& Layout();
    void Paint(QPainter& painter, const Plot& plot, const QColor& surround, bool interactive);
    void PaintAxes(QPainter& painter, const Plot& plot) const;
    void PaintLines(QPainter& painter, const Plot& plot) const;
    void PaintLegend(QPainter& painter, const Plot& plot) const;
    void PaintReadout(QPainter& painter, const Plot& plot) const;
    void ShowReadout(long long period);

    const ScheduleRows* rows_ = nullptr;
    double peryr_ = 12.0;
    AxisRange values_;
    bool crossesZero_ = false;
    long long readout_ = 0;

    bool laidOut_ = false;
    Plot plot_;
};

} // namespace calverdon
