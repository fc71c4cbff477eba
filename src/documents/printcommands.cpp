/*
 * Runs the print command for a text file and shows the message it may return. While the job runs,
 * a wait form made on first use shows its progress, and the calculator window is disabled if the
 * file is the current case file. Both are scoped to the command's lambda, so they end on every way
 * out of it.
 */
#include "documents/printcommands.h"

#include "app/globals.h"
#include "app/messagebox.h"
#include "documents/frmMessage.h"
#include "documents/printcommand.h"
#include "documents/qtprinter.h"
#include "documents/textprint.h"

#include <QApplication>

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
    if (window_)
        window_->setEnabled(true);
}

QWidget* CalculatorWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmCalverdo"))
            return window;
    return nullptr;
}

void PrintDocumentCommand(QWidget* viewer, const std::string& path)
{
    // Events handled during printing may destroy the viewer; the QPointer then turns null instead
    // of dangling.
    const QPointer<QWidget> parent(viewer);
    const std::optional<Message> message = RunPrintCommand([&] {
        // Declared before wait, so the form goes first and the calculator is enabled again after
        // it.
        const DisabledWhilePrinting calculator(path == Globals().CaseFilePath ? CalculatorWindow() : nullptr);
        MessagePrintWait wait;
        return PrintTextFile(path, ActivePrinter(), wait);
    });
    if (message)
        ShowMessage(parent.data(), *message);
}

} // namespace calverdon
