#include "support/windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace calverdon::test {

QWidget* ShownWindow(const char* objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    return nullptr;
}

ShowRecorder::ShowRecorder()
{
    qApp->installEventFilter(this);
}

ShowRecorder::~ShowRecorder()
{
    qApp->removeEventFilter(this);
}

bool ShowRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        shown.insert(watched->objectName());
    return false;
}

} // namespace calverdon::test
