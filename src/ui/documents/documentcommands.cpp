#include "ui/documents/documentcommands.h"

#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "ui/jobs/longjob.h"
#include "ui/kit/qtext.h"
#include "ui/printing/qtprinter.h"

#include <QFileInfo>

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

// The title of a document's PDF file: its file name, or for the case log, whose name is made
// up for the run, the viewer's caption for it.
QString DocumentTitle(const std::string& path)
{
    if (path == Globals().CaseFilePath)
        return ViewerCaption(path);
    return QFileInfo(PathText(path)).fileName();
}

} // namespace

QString ViewerCaption(const std::string& path)
{
    return path == Globals().CaseFilePath ? QStringLiteral("Review Cases") : QStringLiteral("Documentation");
}

bool IsAnotherRunsLog(const std::string& path)
{
    return path == Globals().CaseFilePath && !IsOwnCaseLog(Globals());
}

void PrintDocumentCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path)
{
    RunLongJob(viewer, WaitingWhileRead(openedFrom, path), [&](JobWait& wait) -> std::optional<Message> {
        if (IsAnotherRunsLog(path))
            return WarningMessage("The file " + path + " was not found.", "File not found!");
        return PrintTextFile(path, ActivePrinter(), wait);
    });
}

void SaveDocumentPdfCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path, const std::string& target)
{
    RunLongJob(viewer, WaitingWhileRead(openedFrom, path), [&](JobWait& wait) -> std::optional<Message> {
        try {
            const std::unique_ptr<QtPrinter> pdf = QtPrinter::ToPdf(PathText(target), DocumentTitle(path));
            PrintTextFileJob(path, *pdf, wait);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return WarningMessage(std::string("Error saving file. ") + failure.what(), "Error!");
        }
    });
}

} // namespace calverdon
