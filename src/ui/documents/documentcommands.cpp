#include "ui/documents/documentcommands.h"

#include "core/printing/printcommand.h"
#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "ui/jobs/jobcommand.h"
#include "ui/kit/messagebox.h"
#include "ui/printing/qtprinter.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace calverdon {
namespace {

// A job on the document at `path` run as a print command: one at a time ("BUSY"), with the
// calculator window disabled while the case log is read; its message is shown over `viewer`.
void RunDocumentCommand(QWidget* viewer, const std::string& path,
                        const std::function<std::optional<Message>(PrintWait&)>& job)
{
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
    RunDocumentCommand(viewer, path, [&](PrintWait& wait) { return PrintTextFile(path, ActivePrinter(), wait); });
}

void SaveDocumentPdfCommand(QWidget* viewer, const std::string& path, const std::string& target)
{
    RunDocumentCommand(viewer, path, [&](PrintWait& wait) -> std::optional<Message> {
        try {
            const std::unique_ptr<QtPrinter> pdf = QtPrinter::ToPdf(QString::fromStdString(target));
            PrintTextFileJob(path, *pdf, wait);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return WarningMessage(std::string("Error saving file. ") + failure.what(), "Error!");
        }
    });
}

} // namespace calverdon
