#pragma once
// Colours read from what a window draws: contrast as the accessibility guidelines define it,
// and where a control's caption lies.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace calverdon::test {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor color);
double Contrast(QColor a, QColor b);

// The part of a control where only its caption is drawn: inside a label's frame, a button's
// bevel, or beside an option's circle; in the control's coordinates.
QRect CaptionArea(QWidget* control);

// The darkest colour in the area of the image: a caption's text, where the area holds
// nothing else.
QColor Darkest(const QImage& image, const QRect& area);

// The colour most pixels of the area have: the background of a control.
QColor Commonest(const QImage& image, const QRect& area);

} // namespace calverdon::test
