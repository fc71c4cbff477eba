/*
 * Keeps a drawing in an image that outlives repaints, and draws progress into it. Access to the
 * image first fits it to the frame's inside, so drawing works before the first resize event too;
 * painting copies it to the widget. DrawProgress starts from a cleared image, adds the text,
 * inverts the bar's area and repaints.
 */
#include "ui/jobs/progress.h"

#include "core/jobs/progress_percent.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <utility>

namespace calverdon {

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitImage();
}

void PictureBox::SetBackColor(const QColor& color)
{
    backColor_ = color;
    Image().fill(backColor_);
}

QImage& PictureBox::Image()
{
    FitImage();
    return image_;
}

const QImage& PictureBox::Image() const
{
    FitImage();
    return image_;
}

void PictureBox::FitImage() const
{
    // At least 1 by 1, because a QImage without pixels is null and cannot be painted on.
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    if (inner == image_.size())
        return;
    // What a smaller size cuts off is lost; area gained shows the back colour.
    QImage fitted(inner, QImage::Format_RGB32);
    fitted.fill(backColor_);
    QPainter painter(&fitted);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(fitted);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), Image());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    FitImage();
}

QRect ProgressTextRect(QSize outer, QSize textSize)
{
    // Halves round away from zero: outer width 200 and text width 31 give 84.5, so 85. Text wider
    // than the box starts at a negative x.
    const int x = static_cast<int>(std::lround(outer.width() / 2.0 - textSize.width() / 2.0));
    const int y = static_cast<int>(std::lround(outer.height() / 2.0 - textSize.height() / 2.0));
    return {QPoint(x, y), textSize};
}

int ProgressBarWidth(int outerWidth, float fraction)
{
    return static_cast<int>(std::lround(outerWidth * static_cast<double>(fraction)));
}

void DrawProgress(PictureBox* box, float fraction)
{
    box->SetForeColor(kProgressForeColor);
    // Wipes the last bar, which the inverting fill below would otherwise turn back to white.
    box->SetBackColor(kProgressBackColor);

    const QString text = QString::fromStdString(ProgressText(fraction));
    const QFontMetrics metrics(box->font());
    const QRect textRect = ProgressTextRect(box->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));

    QPainter painter(&box->Image());
    painter.setFont(box->font());
    painter.fillRect(textRect, box->BackColor());
    painter.setPen(box->ForeColor());
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(textRect.left(), textRect.top() + metrics.ascent(), text);

    // Each pixel drawn becomes NOT (pen colour XOR pixel colour): white turns dark blue and
    // the dark blue text turns white.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (fraction > 0.0F)
        painter.fillRect(QRect(0, 0, ProgressBarWidth(box->width(), fraction), box->height()), box->ForeColor());
    else
        painter.fillRect(QRect(QPoint(0, 0), box->size()), box->BackColor()); // leaves the box as it is
    // The painter must let go of the image before paintEvent reads it.
    painter.end();
    box->repaint();
}

} // namespace calverdon
