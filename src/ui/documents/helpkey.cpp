#include "ui/documents/helpkey.h"

#include "core/program/globals.h"
#include "ui/documents/frmFileView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace calverdon {
namespace {

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
            return false;
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
            return false;
        // Messages about the guide are shown over the window where F1 was pressed.
        ViewTextFile(Globals().UserGuidePath, static_cast<QWidget*>(watched)->window());
        return true;
    }
};

} // namespace

void InstallHelpKey()
{
    static QPointer<HelpKeyFilter> filter;
    if (!filter.isNull())
        return;
    filter = new HelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace calverdon
