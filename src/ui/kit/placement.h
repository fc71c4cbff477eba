#pragma once
// Window placement and the conversion of layout measures from twips to pixels.

#include <QRect>

class QWidget;

namespace calverdon {

// Layout measures are in twips: 15 twips per pixel at 96 DPI, rounded to whole pixels.
constexpr int Px(int twips)
{
    return (twips * 2 + 15) / 30;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {Px(left), Px(top), Px(width), Px(height)};
}

// Centres the window on the screen: (screen size - window size) / 2.
void CenterForm(QWidget* window);

// Places the window at a quarter of the free space: (screen size - window size) / 4.
void PlaceFormOffset(QWidget* window);

} // namespace calverdon
