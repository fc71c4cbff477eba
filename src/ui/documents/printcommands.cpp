/*
 * Runs the viewer's print and PDF jobs along one path: RunDocumentCommand puts the job inside
 * RunPrintCommand, hands it a MessagePrintWait and shows the message that comes back, if any. The
 * wait form exists from the first call that needs it until Close or the end of the job. Both it
 * and the hold on the calculator window end with the inner lambda, so the message box opens with
 * the calculator enabled again.
 */
#include "ui/documents/printcommands.h"

#include "core/printing/printcommand.h"
#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "ui/jobs/frmMessage.h"
#include "ui/kit/messagebox.h"
#include "ui/printing/qtprinter.h"

#include <QApplication>

#include <exception>
#include <functional>

namespace calverdon {

MessagePrintWait::MessagePrintWait() = default;

// Defined where frmMessage is a complete type, which the unique_ptr needs to delete it.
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
    // Without a form there is nothing to close; a SetCaption after this would make a new one.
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

namespace {

// A job on the document at `path` run as a print command: one at a time ("BUSY"), with the
// calculator window disabled while the case log is read; its message is shown over `viewer`.
void RunDocumentCommand(QWidget* viewer, const std::string& path,
                        const std::function<std::optional<Message>(PrintWait&)>& job)
{
    // Events run during the job and may destroy the viewer; this pointer then turns null instead
    // of dangling.
    const QPointer<QWidget> parent(viewer);
    const std::optional<Message> message = RunPrintCommand([&] {
        const DisabledWhilePrinting calculator(path == Globals().CaseFilePath ? CalculatorWindow() : nullptr);
        MessagePrintWait wait;
        return job(wait);
    });
    if (message)
        ShowMessage(parent.data(), *message);
}

} // namespace

void PrintDocumentCommand(QWidget* viewer, const std::string& path)
{
    // The job holds `path` by reference, so the caller's string must stay unchanged until the job
    // ends.
    RunDocumentCommand(viewer, path, [&](PrintWait& wait) { return PrintTextFile(path, ActivePrinter(), wait); });
}

void SaveDocumentPdfCommand(QWidget* viewer, const std::string& path, const std::string& target)
{
    RunDocumentCommand(viewer, path, [&](PrintWait& wait) -> std::optional<Message> {
        try {
            // Created inside the try, so that a failure here gives the same message as one while
            // printing.
            const std::unique_ptr<QtPrinter> pdf = QtPrinter::ToPdf(QString::fromStdString(target));
            PrintTextFileJob(path, *pdf, wait);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return WarningMessage(std::string("Error saving file. ") + failure.what(), "Error!");
        }
    });
}

} // namespace calverdon
