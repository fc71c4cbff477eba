/*
 * Measures the colours of drawn controls. CaptionArea yields a rectangle that Darkest and
 * Commonest scan in an image, and the two colours found can go to Contrast, which builds on
 * Luminance.
 */
#include "support/colours.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <map>

namespace calverdon::test {

double Luminance(QColor color)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The larger luminance goes on top, so the order of arguments does not matter: black and white
    // give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRect CaptionArea(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->contentsRect().adjusted(2, 2, -2, -2);
    auto* button = qobject_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    // The style's rectangle for a radio button already leaves out the circle, so only other
    // buttons are shrunk by 2 pixels a side.
    const QRect area = control->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, control);
    return radio ? area : area.adjusted(2, 2, -2, -2);
}

QColor Darkest(const QImage& image, const QRect& area)
{
    QColor darkest = Qt::white;
    // Clipping keeps the pixel reads inside the image; with nothing left to scan, the result stays
    // white.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (Luminance(image.pixelColor(x, y)) < Luminance(darkest))
                darkest = image.pixelColor(x, y);
    return darkest;
}

QColor Commonest(const QImage& image, const QRect& area)
{
    // Keyed with alpha forced to opaque, so pixels differing only in alpha count as one colour.
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // An area without pixels gives an invalid QColor.
    return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

} // namespace calverdon::test
