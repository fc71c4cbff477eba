/*
 * Moves a window to a fixed share of the free space on its screen, or on the primary one if it has
 * none.
 */
#include "ui/kit/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace calverdon {
namespace {

void PlaceAt(QWidget* window, int divisor)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // The screen's own origin counts: left 1920, width 1920, window width 400 and divisor 4 give x
    // 2300.
    window->move(area.left() + (area.width() - size.width()) / divisor,
                 area.top() + (area.height() - size.height()) / divisor);
}

} // namespace

void CenterForm(QWidget* window)
{
    PlaceAt(window, 2);
}

void PlaceFormOffset(QWidget* window)
{
    PlaceAt(window, 4);
}

} // namespace calverdon
