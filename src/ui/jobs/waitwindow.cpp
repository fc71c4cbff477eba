#include "ui/jobs/waitwindow.h"

#include "ui/kit/look.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace calverdon {

WaitWindow::WaitWindow(QSize inner)
    // No parent: the window that started the operation is disabled meanwhile, and a
    // child window would be disabled with it.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    ApplyFormLook(this);
    setFixedSize(inner);
    installEventFilter(this);
}

QPushButton* WaitWindow::AddCancelButton(const QRect& where)
{
    auto* button = new QPushButton(QStringLiteral("&Cancel"), this);
    button->setObjectName("cmdCancel");
    button->setGeometry(where);
    button->setAutoDefault(false);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this] { token_.Cancel(); });
    cancelButton_ = button;
    return button;
}

void WaitWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (!pressedWhileInactive_)
            token_.Reset();
        pressedWhileInactive_ = false;
    }
    QWidget::changeEvent(event);
}

bool WaitWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && !isActiveWindow())
        pressedWhileInactive_ = true;
    // Alt+C: the button shows itself pressed and clicks only after a short animation, by
    // which time the operation may have ended; the request counts from the key press.
    if (event->type() == QEvent::Shortcut && watched == cancelButton_)
        token_.Cancel();
    return QWidget::eventFilter(watched, event);
}

void WaitWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}

void WaitWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        token_.Cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WaitWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        token_.Cancel();
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace calverdon
