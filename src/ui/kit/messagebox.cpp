#include "ui/kit/messagebox.h"

#include "ui/kit/look.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace calverdon {
namespace {

MessagePresenter* currentPresenter = nullptr;

} // namespace

CalverdonMessageBox::CalverdonMessageBox(QWidget* parent, const Message& message)
    : QMessageBox(parent)
    , message_(message)
{
    setWindowTitle(QString::fromStdString(message.title));
    // A message box is a window of its own, which takes no colours from the window it speaks
    // for: the form's grey and black text, whatever the desktop's theme.
    setPalette(FormPalette());
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(message.text));
    const bool information = message.icon == MessageIcon::Information;
    setIcon(information ? QMessageBox::Information : QMessageBox::Warning);
    // The icon tells a warning from a notice; a screen reader would only say "image".
    if (auto* iconLabel = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        iconLabel->setAccessibleName(information ? QStringLiteral("Information") : QStringLiteral("Warning"));
    QPushButton* ok = addButton(QMessageBox::Ok);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

void CalverdonMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(QString::fromStdString(MessageCopyText(message_)));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

ReplaceQuestion::ReplaceQuestion(QWidget* parent, const QString& fileName)
    : QMessageBox(QMessageBox::Warning, QStringLiteral("Save As"),
                  fileName + QStringLiteral(" already exists.\nDo you want to replace it?"),
                  QMessageBox::Yes | QMessageBox::No, parent)
{
    setPalette(FormPalette());
    setTextFormat(Qt::PlainText);
    setDefaultButton(QMessageBox::No);
    setEscapeButton(QMessageBox::No);
}

void ShowMessage(QWidget* parent, const Message& message)
{
    if (currentPresenter != nullptr) {
        currentPresenter->Present(parent, message);
        return;
    }
    CalverdonMessageBox box(parent, message);
    box.exec();
}

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter)
{
    MessagePresenter* previous = currentPresenter;
    currentPresenter = presenter;
    return previous;
}

} // namespace calverdon
