/*
 * Gives a job its wait form, made on demand, and the means to hold a window disabled meanwhile.
 * The form is created by the first caption, label or Show call and dropped by Close; ProcessEvents
 * works without one.
 */
#include "ui/jobs/jobcommand.h"

#include "ui/jobs/frmMessage.h"

#include <QApplication>
#include <QCoreApplication>

namespace calverdon {

MessagePrintWait::MessagePrintWait() = default;

MessagePrintWait::~MessagePrintWait() = default;

frmMessage& MessagePrintWait::Form()
{
    if (!form_)
        form_ = std::make_unique<frmMessage>();
    return *form_;
}

void MessagePrintWait::SetCaption(const std::string& caption)
{
    Form().SetCaption(caption);
}

void MessagePrintWait::SetLabel(const std::string& text)
{
    Form().SetLabelText(text);
}

void MessagePrintWait::Show()
{
    Form().show();
}

void MessagePrintWait::Close()
{
    if (form_) {
        form_->close();
        form_.reset();
    }
}

void MessagePrintWait::ProcessEvents()
{
    QCoreApplication::processEvents();
}

DisabledWhilePrinting::DisabledWhilePrinting(QWidget* window)
    : window_(window)
{
    if (window_)
        window_->setEnabled(false);
}

DisabledWhilePrinting::~DisabledWhilePrinting()
{
    // Enables the window outright, whatever its state was before, so two of these on one window
    // should not overlap.
    if (window_)
        window_->setEnabled(true);
}

QWidget* CalculatorWindow()
{
    // The list includes hidden windows, so a hidden calculator is found too.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmCalverdo"))
            return window;
    return nullptr;
}

} // namespace calverdon
