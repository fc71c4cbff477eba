#pragma once
// The picture box that keeps what is drawn into it, and the progress bar drawn into one.

#include <QColor>
#include <QFrame>
#include <QImage>

namespace calverdon {

// Dark blue of the bar and the text (&H00800000&) and the white back colour.
inline const QColor kProgressForeColor(0x00, 0x00, 0x80);
inline const QColor kProgressBackColor(0xFF, 0xFF, 0xFF);

// A box with a sunken border whose drawing is kept in an image the size of the area inside
// the border, so that it survives every repaint.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The drawing, always the size of the area inside the border (a box that is resized
    // before it is first shown gets its size here); (0, 0) is that area's top left corner.
    QImage& Image();
    const QImage& Image() const;

    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    QColor BackColor() const { return backColor_; }
    // Setting the back colour clears the drawing to it.
    void SetBackColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits the image to the area inside the border, keeping what is drawn.
    void FitImage() const;

    mutable QImage image_;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = kProgressBackColor;
};

// Draws the progress for `fraction` (0 to 1) into the box and repaints it at once: the
// percentage centred on its own white rectangle, then a dark blue bar from the left edge
// drawn inverting, so that the part of the text it covers shows white on blue. Centre and
// bar length are taken from the box's outer size, its border included.
void DrawProgress(PictureBox* box, float fraction);

// Where DrawProgress puts the text and how long it draws the bar, for a box of `outer`
// size whose font measures the text `textSize`.
QRect ProgressTextRect(QSize outer, QSize textSize);
int ProgressBarWidth(int outerWidth, float fraction);

} // namespace calverdon
