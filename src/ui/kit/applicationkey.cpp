/*
 * Watches the application's events through a filter on qApp, which sees a key press before the
 * widget it is meant for. A match runs the command and ends the press there; other events pass on
 * untouched.
 */
#include "ui/kit/applicationkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace calverdon {
namespace {

class ApplicationKeyFilter : public QObject {
public:
    ApplicationKeyFilter(QKeyCombination key, std::function<void(QWidget*)> command)
        : QObject(qApp)
        , key_(key)
        , command_(std::move(command))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends a key press to the window's QWindow before the widget; taking only widgets runs
        // the command once and makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's flag aside: the key itself, with exactly its modifiers.
        if (key->key() != key_.key() || (key->modifiers() & ~Qt::KeypadModifier) != key_.keyboardModifiers()
            || key->isAutoRepeat())
            return false;
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
            return false;
        command_(static_cast<QWidget*>(watched)->window());
        return true;
    }

private:
    QKeyCombination key_;
    std::function<void(QWidget*)> command_;
};

} // namespace

void InstallApplicationKey(QKeyCombination key, std::function<void(QWidget* window)> command)
{
    // qApp must exist by now; as the parent it deletes the filter.
    qApp->installEventFilter(new ApplicationKeyFilter(key, std::move(command)));
}

} // namespace calverdon
