#include "ui/documents/documentcommands.h"

#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "ui/jobs/longjob.h"
#include "ui/printing/qtprinter.h"

#include <exception>
#include <memory>
#include <optional>

namespace calverdon {
namespace {

// The window kept waiting while the job reads the document at `path`.
QWidget* WaitingWhileRead(QWidget* openedFrom, const std::string& path)
{
    return path == Globals().CaseFilePath ? openedFrom : nullptr;
}

} // namespace

void PrintDocumentCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path)
{
    RunLongJob(viewer, WaitingWhileRead(openedFrom, path),
               [&](JobWait& wait) { return PrintTextFile(path, ActivePrinter(), wait); });
}

void SaveDocumentPdfCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path, const std::string& target)
{
    RunLongJob(viewer, WaitingWhileRead(openedFrom, path), [&](JobWait& wait) -> std::optional<Message> {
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
