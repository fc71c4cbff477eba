#include "support/windows.h"

#include <QApplication>
#include <QWidget>

namespace calverdon::test {

QWidget* ShownWindow(const char* objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace calverdon::test
