#pragma once
// The one way the program shows a message box. Tests replace the presenter to record the
// messages instead of showing them.

#include "core/program/message.h"

#include <QMessageBox>

class QWidget;

namespace calverdon {

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void Present(QWidget* parent, const Message& message) = 0;
};

// Shows the message, modal, and returns when the user has pressed OK.
void ShowMessage(QWidget* parent, const Message& message);

// Installs `presenter` (nullptr: the real message box); returns the one installed before.
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);

// The real message box: plain text in the colours of the program's windows, one OK button
// that Enter and Escape press, and Ctrl+C copying the message in its plain form.
class CalverdonMessageBox : public QMessageBox {
    Q_OBJECT
public:
    CalverdonMessageBox(QWidget* parent, const Message& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Message message_;
};

// The question asked before an existing file is replaced, when the dialog that chose its name
// did not ask: "<name> already exists.\nDo you want to replace it?", plain text in the colours
// of the program's windows, Yes and No, No at first and on Escape.
class ReplaceQuestion : public QMessageBox {
    Q_OBJECT
public:
    ReplaceQuestion(QWidget* parent, const QString& fileName);
};

} // namespace calverdon
