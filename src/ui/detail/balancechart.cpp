/*
 * Draws a schedule's end balances and total interest as two lines, with axes, a legend and a
 * read-out for one period. SetSchedule() keeps a pointer to the caller's rows and derives the
 * value range; LayOut() turns these, a size and the font into a Plot. Layout() caches the Plot for
 * the widget's own size until laidOut_ is cleared, and painting on screen and finding the period
 * under the pointer both use it, so they agree on positions. Paint() serves the screen and
 * pictures alike. The mouse and the keys only move readout_, which needs a repaint but no new
 * layout.
 */
#include "ui/detail/balancechart.h"

#include "core/chart/charttexts.h"
#include "ui/kit/look.h"
#include "ui/kit/qtext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace calverdon {
namespace {

constexpr int kMargin = 8;
constexpr int kTickLength = 4;
constexpr int kLineWidth = 2;
constexpr int kPointRadius = 3;

const QColor kPlotBackground(0xFF, 0xFF, 0xFF);
const QColor kGridColor(0xDC, 0xDC, 0xDC);
const QColor kFrameColor(0x40, 0x40, 0x40);
const QColor kZeroColor(0x00, 0x00, 0x00);
const QColor kGuideColor(0x80, 0x80, 0x80);

QString Amount(const ScheduleRows& rows, double value)
{
    return Q(FormatStandard(value, rows.Writer().Locale()));
}

QString Count(const ScheduleRows& rows, double value)
{
    return Q(FormatCount(value, rows.Writer().Locale()));
}

QString TimeTitle(const TimeTicks& ticks)
{
    return ticks.years ? QStringLiteral("Years") : QStringLiteral("Periods");
}

// The line through the four points of every column, each point once.
QPolygon LineThrough(const std::vector<ChartColumn>& columns, const ChartScale& scale, SeriesSpan ChartColumn::*series)
{
    QPolygon line;
    line.reserve(static_cast<qsizetype>(4 * columns.size()));
    for (const ChartColumn& column : columns) {
        const SeriesSpan& span = column.*series;
        const int x = scale.Left() + column.column;
        // This order enters the column at its first value, touches both extremes and leaves at its
        // last, so no peak within a pixel is lost. Only a point equal to the one just before it is
        // dropped; a column whose four values share one y gives a single point.
        for (const double value : {span.first, span.least, span.most, span.last}) {
            const QPoint point(x, scale.Y(value));
            if (line.isEmpty() || line.constLast() != point)
                line << point;
        }
    }
    return line;
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Balance chart"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held down, and the read-out
    // would not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted
    SetSchedule(nullptr, 12.0);
}

void BalanceChart::SetSchedule(const ScheduleRows* rows, double peryr)
{
    // Empty rows count as none, so a non-null rows_ means at least one row was there. Taking
    // front() below, and clamping a period between 1 and the last one, rely on that.
    rows_ = rows != nullptr && !rows->empty() ? rows : nullptr;
    peryr_ = peryr;
    readout_ = 0;
    crossesZero_ = false;
    values_ = {-1.0, 1.0};
    if (rows_ != nullptr) {
        // One column: the least and greatest values of the whole schedule.
        const ChartColumn all = DecimateSchedule(*rows_, 1).front();
        const double least = std::min(all.balance.least, all.interest.least);
        const double most = std::max(all.balance.most, all.interest.most);
        values_ = ValueAxisRange(least, most);
        // As shown: an amount that rounds to 0.00 is on neither side.
        crossesZero_ = least <= -0.005 && most >= 0.005;
    }
    const ScheduleRows none;
    // Built from the argument, so that null and empty rows both get a description. Paint() also
    // shows this text in the plot when there is nothing to draw.
    setAccessibleDescription(Q(ChartDescription(rows != nullptr ? *rows : none)));
    laidOut_ = false;
    update();
}

BalanceChart::Plot BalanceChart::LayOut(QSize size) const
{
    Plot plot;
    plot.size = size;
    // The steps below depend on each other in this order: the height sets the value ticks, their
    // label widths set the left edge, that sets the plot's width, and the width sets the time
    // ticks and the columns.
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int top = kMargin + line + line / 2; // below the legend
    // With a text height of 16, top is 8 + 16 + 8 = 32 and bottom is the height less 46; a chart
    // 400 high has a plot of 354 - 32 = 322 pixels. In a tiny widget the difference can be
    // negative, hence the minimum of 1.
    const int bottom = size.height() - kMargin - 2 * line - kTickLength - 2; // above the time labels and the axis title
    const int plotHeight = std::max(bottom - top, 1);
    if (rows_ == nullptr) {
        plot.scale = ChartScale(kMargin, top, std::max(size.width() - 2 * kMargin, 1), plotHeight, 1, values_);
        return plot;
    }

    // Asks for one tick to every two text heights, and for no fewer than two: 322 / 32 gives 10.
    plot.valueTicks = ChooseTicks(values_.lo, values_.hi, std::max(plotHeight / (2 * line), 2), 0.01);
    // Amounts of hundreds of digits would leave no room for the plot: their labels are cut
    // in the middle, keeping the sign, the first digits and the decimals, to a third of the
    // chart's width.
    int labelWidth = 0;
    for (const double value : plot.valueTicks.values) {
        plot.valueLabels << Amount(*rows_, value);
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(plot.valueLabels.back()));
    }
    if (labelWidth > size.width() / 3) {
        labelWidth = size.width() / 3;
        for (QString& label : plot.valueLabels)
            if (metrics.horizontalAdvance(label) > labelWidth)
                label = metrics.elidedText(label, Qt::ElideMiddle, labelWidth);
    }
    const auto periods = static_cast<long long>(rows_->size());
    // Room for the widest time label with a gap of its own width between two of them.
    const int timeLabelWidth = metrics.horizontalAdvance(Count(*rows_, static_cast<double>(periods)));
    const int left = kMargin + labelWidth + kTickLength + 2;
    // Half a label is kept free on the right, because time labels are centred on their ticks and
    // one at the last period would otherwise run past the margin.
    const int right = size.width() - kMargin - timeLabelWidth / 2;
    const int plotWidth = std::max(right - left, 1);
    plot.timeTicks = ChooseTimeTicks(periods, peryr_, std::max(plotWidth / (2 * timeLabelWidth + 1), 2));
    for (const double value : plot.timeTicks.values)
        plot.timeLabels << Count(*rows_, value);
    plot.scale = ChartScale(left, top, plotWidth, plotHeight, periods, values_);
    // Asking for as many columns as the plot has pixels ties the drawing work to the chart's
    // width, not to the length of the schedule.
    plot.columns = DecimateSchedule(*rows_, plotWidth);
    return plot;
}

const BalanceChart::Plot& BalanceChart::Layout()
{
    if (!laidOut_) {
        plot_ = LayOut(size());
        laidOut_ = true;
    }
    return plot_;
}

const QStringList& BalanceChart::ValueLabels()
{
    return Layout().valueLabels;
}

const QStringList& BalanceChart::TimeLabels()
{
    return Layout().timeLabels;
}

QString BalanceChart::TimeAxisTitle()
{
    return TimeTitle(Layout().timeTicks);
}

QPoint BalanceChart::BalancePoint(long long period)
{
    // Needs a schedule and a period from 1 to the last. Periods count from 1 and rows from 0, so
    // period 1 reads row 0.
    const ChartScale& scale = Layout().scale;
    return {scale.X(period), scale.Y(rows_->EndBalance(static_cast<std::size_t>(period - 1)))};
}

QPoint BalanceChart::InterestPoint(long long period)
{
    const ChartScale& scale = Layout().scale;
    return {scale.X(period), scale.Y(rows_->TotalInterest(static_cast<std::size_t>(period - 1)))};
}

QImage BalanceChart::Picture()
{
    constexpr qreal kScale = 2.0;
    const QSize least(static_cast<int>(kPictureSize.width() / kScale),
                      static_cast<int>(kPictureSize.height() / kScale));
    // The least size is 800 by 500, and each side is raised on its own: a widget of 600 by 700 is
    // drawn at 800 by 700 and gives an image of 1600 by 1400.
    return Drawn(size().expandedTo(least), kScale, Qt::white);
}

QImage BalanceChart::Drawn(QSize size, qreal pixelRatio, const QColor& surround)
{
    // The plot of another size is laid out for the picture alone; the screen's stays.
    const bool own = size == this->size();
    const Plot other = own ? Plot() : LayOut(size);
    const Plot& plot = own ? Layout() : other;
    QImage picture((QSizeF(size) * pixelRatio).toSize(), QImage::Format_RGB32);
    // With the ratio set, the painter works in the screen's units, so the positions in the Plot
    // hold unchanged while the image has more pixels to each.
    picture.setDevicePixelRatio(pixelRatio);
    // The screen's resolution, so that the text takes the room it was measured for.
    constexpr double kInchesPerMetre = 1 / 0.0254;
    // Images store dots per metre: 96 dots per inch become 96 / 0.0254, rounded to 3780.
    picture.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() * kInchesPerMetre)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() * kInchesPerMetre)));
    QPainter painter(&picture);
    Paint(painter, plot, surround, false);
    return picture;
}

void BalanceChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, Layout(), kFormBackground, true);
}

void BalanceChart::Paint(QPainter& painter, const Plot& plot, const QColor& surround, bool interactive)
{
    const ChartScale& scale = plot.scale;
    // LayOut() measured the labels in the widget's font, and a painter on an image does not start
    // with it.
    painter.setFont(font());
    // Covers the whole area before anything else; with WA_OpaquePaintEvent set, Qt does not clear
    // the background first.
    painter.fillRect(QRect(QPoint(0, 0), plot.size), surround);
    const QRect area(scale.Left(), scale.Top(), scale.Width(), scale.Height());
    painter.fillRect(area, kPlotBackground);
    if (rows_ == nullptr) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, accessibleDescription());
    } else {
        PaintAxes(painter, plot);
        PaintLines(painter, plot);
        PaintLegend(painter, plot);
        if (interactive && readout_ > 0)
            PaintReadout(painter, plot);
    }
    painter.setPen(kFrameColor);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond its rectangle on the right and at the bottom.
    // Moving only the left and top edges therefore puts the frame just outside the plot on all
    // four sides: a plot over columns 50 to 149 gets its frame at 49 and 150.
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
    if (interactive && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void BalanceChart::PaintAxes(QPainter& painter, const Plot& plot) const
{
    const ChartScale& scale = plot.scale;
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::WindowText);
    // The last pixels inside the plot, since drawLine() includes both end points.
    const int right = scale.Left() + scale.Width() - 1;
    const int bottom = scale.Top() + scale.Height() - 1;

    for (std::size_t k = 0; k < plot.valueTicks.values.size(); ++k) {
        const int y = scale.Y(plot.valueTicks.values[k]);
        painter.setPen(kGridColor);
        painter.drawLine(scale.Left(), y, right, y);
        painter.setPen(text);
        // Four pixels, from Left - 5 to Left - 2; the pixel at Left - 1 belongs to the frame. The
        // time ticks leave the same gap below the plot.
        painter.drawLine(scale.Left() - kTickLength - 1, y, scale.Left() - 2, y);
        const QString& label = plot.valueLabels[static_cast<qsizetype>(k)];
        painter.drawText(scale.Left() - kTickLength - 3 - metrics.horizontalAdvance(label),
                         y + metrics.ascent() / 2 - 1, label);
    }
    for (std::size_t k = 0; k < plot.timeTicks.values.size(); ++k) {
        // The place comes from the tick's period and the label from its value, because the labels
        // may count years while the scale runs in periods.
        const int x = scale.XAt(plot.timeTicks.periods[k]);
        painter.setPen(kGridColor);
        painter.drawLine(x, scale.Top(), x, bottom);
        painter.setPen(text);
        painter.drawLine(x, bottom + 2, x, bottom + 1 + kTickLength);
        const QString& label = plot.timeLabels[static_cast<qsizetype>(k)];
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, bottom + 2 + kTickLength + metrics.ascent(), label);
    }
    const QString title = TimeTitle(plot.timeTicks);
    painter.drawText(scale.Left() + (scale.Width() - metrics.horizontalAdvance(title)) / 2,
                     bottom + 2 + kTickLength + metrics.height() + metrics.ascent(), title);
    // Drawn after the grid, so that no grid line covers it.
    if (crossesZero_) {
        painter.setPen(QPen(kZeroColor, 1));
        const int y = scale.Y(0.0);
        painter.drawLine(scale.Left(), y, right, y);
    }
}

void BalanceChart::PaintLines(QPainter& painter, const Plot& plot) const
{
    const ChartScale& scale = plot.scale;
    painter.save();
    // Keeps the thick pen and its square caps off the frame and the margins. The restore() at the
    // end lifts the clip again, which the legend needs, as it lies above the plot.
    painter.setClipRect(QRect(scale.Left(), scale.Top(), scale.Width(), scale.Height()));
    painter.setRenderHint(QPainter::Antialiasing, false); // the lines keep their exact colours
    // The interest first: where the two meet, the balance stays visible.
    for (const auto& [series, color] :
         {std::pair{&ChartColumn::interest, kInterestLineColor}, std::pair{&ChartColumn::balance, kBalanceLineColor}}) {
        const QPolygon line = LineThrough(plot.columns, scale, series);
        // A schedule of one period, or one whose values all fall on the same pixel, leaves a
        // single point. A polyline needs two, so a dot is drawn instead.
        if (line.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(line.constFirst(), kPointRadius, kPointRadius);
        } else {
            // Bevelled joins: where the line turns back within a pixel column (down to its
            // least value, up to its greatest) a mitred join would draw a spike past both.
            painter.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
        }
    }
    painter.restore();
}

void BalanceChart::PaintLegend(QPainter& painter, const Plot& plot) const
{
    const QFontMetrics metrics(font());
    // The colour sample runs through the middle of the text line, while the names below are placed
    // by their baseline.
    const int y = kMargin + metrics.height() / 2;
    int x = plot.scale.Left();
    for (const auto& [name, color] : {std::pair{QStringLiteral("Balance"), kBalanceLineColor},
                                      std::pair{QStringLiteral("Total Interest"), kInterestLineColor}}) {
        painter.setPen(QPen(color, kLineWidth));
        painter.drawLine(x, y, x + 2 * metrics.height(), y);
        x += 2 * metrics.height() + metrics.horizontalAdvance(QLatin1Char(' '));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(x, kMargin + metrics.ascent(), name);
        x += metrics.horizontalAdvance(name) + 2 * metrics.height();
    }
}

void BalanceChart::PaintReadout(QPainter& painter, const Plot& plot) const
{
    const ChartScale& scale = plot.scale;
    const QFontMetrics metrics(font());
    // Paint() calls this only with readout_ above 0, so the subtraction cannot wrap around.
    const auto index = static_cast<std::size_t>(readout_ - 1);
    const int x = scale.X(readout_);
    painter.setPen(QPen(kGuideColor, 1, Qt::DotLine));
    painter.drawLine(x, scale.Top(), x, scale.Top() + scale.Height() - 1);
    painter.setPen(Qt::NoPen);
    // Interest first, as with the lines: where the dots meet, the balance lies on top.
    for (const auto& [value, color] : {std::pair{rows_->TotalInterest(index), kInterestLineColor},
                                       std::pair{rows_->EndBalance(index), kBalanceLineColor}}) {
        painter.setBrush(color);
        painter.drawEllipse(QPoint(x, scale.Y(value)), kPointRadius, kPointRadius);
    }

    // The numbers in a box at the top of the plot, on the side away from the pointer.
    // Amounts of hundreds of digits are cut in the middle, as the axis labels are, so that
    // the box stays within the plot with the words and the decimals in sight.
    const int room = std::max(scale.Width() - 4 * kMargin, 1);
    QStringList lines;
    int boxWidth = 0;
    for (const std::string& text : ChartReadout(*rows_, readout_)) {
        lines << Q(text);
        if (metrics.horizontalAdvance(lines.back()) > room)
            lines.back() = metrics.elidedText(lines.back(), Qt::ElideMiddle, room);
        boxWidth = std::max(boxWidth, metrics.horizontalAdvance(lines.back()));
    }
    boxWidth += 2 * kMargin;
    // Room for three lines of text with half a margin above and below; if the read-out gets
    // another number of lines, this must change with it.
    const int boxHeight = 3 * metrics.height() + kMargin;
    const bool onTheRight = x < scale.Left() + scale.Width() / 2;
    const int boxLeft = onTheRight ? scale.Left() + scale.Width() - boxWidth - kMargin : scale.Left() + kMargin;
    const QRect box(boxLeft, scale.Top() + kMargin, boxWidth, boxHeight);
    painter.setPen(kFrameColor);
    painter.setBrush(kPlotBackground);
    painter.drawRect(box);
    painter.setPen(palette().color(QPalette::WindowText));
    for (qsizetype k = 0; k < lines.size(); ++k)
        painter.drawText(box.left() + kMargin,
                         box.top() + kMargin / 2 + static_cast<int>(k) * metrics.height() + metrics.ascent(), lines[k]);
}

void BalanceChart::ShowReadout(long long period)
{
    // Pointer moves that stay nearest to the same period cost no repaint. 0 takes the read-out
    // away.
    if (period != readout_) {
        readout_ = period;
        update();
    }
}

void BalanceChart::resizeEvent(QResizeEvent*)
{
    // No update() is needed, as Qt repaints a widget after resizing it.
    laidOut_ = false;
}

void BalanceChart::changeEvent(QEvent* event)
{
    // Text heights and widths decide the margins, the number of ticks and the shortened labels, so
    // a new font makes the cached plot stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        laidOut_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

void BalanceChart::mouseMoveEvent(QMouseEvent* event)
{
    if (rows_ == nullptr)
        return;
    const ChartScale& scale = Layout().scale;
    const QPoint at = event->position().toPoint();
    const QRect plot(scale.Left(), scale.Top(), scale.Width(), scale.Height());
    // The pointer may stray 8 pixels past the left or right edge, which makes the first and last
    // periods easier to hit. Anywhere else outside the plot hides the read-out.
    ShowReadout(plot.adjusted(-kMargin, 0, kMargin, 0).contains(at) ? scale.NearestPeriod(at.x()) : 0);
}

void BalanceChart::leaveEvent(QEvent*)
{
    ShowReadout(0);
}

void BalanceChart::keyPressEvent(QKeyEvent* event)
{
    // The number pad's arrows, Home and End (Num Lock off) come with the keypad modifier.
    if (rows_ == nullptr || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const auto last = static_cast<long long>(rows_->size());
    // A page is a year's periods, at least one.
    const long long page = std::max(1LL, std::llround(std::min(peryr_, static_cast<double>(last))));
    const long long from = readout_ > 0 ? readout_ : 0;
    long long to = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        to = from - 1;
        break;
    case Qt::Key_Right:
        to = from + 1;
        break;
    case Qt::Key_PageUp:
        to = from - page;
        break;
    case Qt::Key_PageDown:
        to = from + page;
        break;
    case Qt::Key_Home:
        to = 1;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a read-out the step starts from 0, so Right shows period 1, and Left gives -1, which
    // is clamped to 1 as well. Page Down from 355 of 360 with a page of 12 gives 367 and stops at
    // 360. The keys thus never hide the read-out.
    ShowReadout(std::clamp(to, 1LL, last));
}

} // namespace calverdon
