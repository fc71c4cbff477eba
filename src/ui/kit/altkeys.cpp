#include "ui/kit/altkeys.h"

#include <QKeyEvent>

namespace calverdon {

bool IsAltTyping(const QKeyEvent* key)
{
    // AltGr, which types characters on many keyboards, is not Alt to Qt on X11.
    return key->type() == QEvent::KeyPress && (key->modifiers() & Qt::AltModifier) && !key->text().isEmpty()
        && key->text().front().isPrint();
}

bool AltTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsAltTyping(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace calverdon
