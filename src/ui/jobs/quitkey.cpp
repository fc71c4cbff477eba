#include "ui/jobs/quitkey.h"

#include "ui/jobs/exitprogram.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace calverdon {
namespace {

class QuitKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Q itself, not the desktop's Quit key, which a desktop of Windows's key scheme
        // leaves without one.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != Qt::Key_Q || modifiers != Qt::ControlModifier || key->isAutoRepeat())
            return false;
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
            return false;
        ExitProgram();
        return true;
    }
};

} // namespace

void InstallQuitKey()
{
    static QPointer<QuitKeyFilter> filter;
    if (!filter.isNull())
        return;
    filter = new QuitKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace calverdon
