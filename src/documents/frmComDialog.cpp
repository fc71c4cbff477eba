#include "documents/frmComDialog.h"

#include "app/messagebox.h"
#include "app/placement.h"

#include <QFileInfo>

#include <exception>

namespace calverdon {
namespace {

SaveAsPrompt* currentPrompt = nullptr;

} // namespace

SaveAsPrompt* SetSaveAsPrompt(SaveAsPrompt* prompt)
{
    SaveAsPrompt* previous = currentPrompt;
    currentPrompt = prompt;
    return previous;
}

frmComDialog::frmComDialog(QWidget* parent)
    : QFileDialog(parent, QStringLiteral("Save As"))
{
    setObjectName("frmComDialog");
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("Text Files(*.txt)"), QStringLiteral("All Files(*.*)")});
    selectNameFilter(QStringLiteral("Text Files(*.txt)"));
    setDefaultSuffix(QStringLiteral("txt"));
    selectFile(QStringLiteral("Untitled"));
    PlaceFormOffset(this);
}

void frmComDialog::accept()
{
    // The folder must exist and the chosen file must not be read-only; the dialog stays open
    // otherwise, as the user expects of a Save As dialog.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo target(chosen.front());
        if (!target.absoluteDir().exists()) {
            ShowMessage(this, WarningMessage("The folder " + target.absolutePath().toStdString()
                                                 + " does not exist.  Check the path and try again.",
                                             "Save As"));
            return;
        }
        if (target.exists() && !target.isWritable()) {
            ShowMessage(this, WarningMessage(target.fileName().toStdString()
                                                 + " is read-only.  Try again with a different file name.",
                                             "Save As"));
            return;
        }
    }
    QFileDialog::accept();
}

void frmComDialog::FileSaveAs(QWidget* parent, std::string& oFileName)
{
    oFileName.clear();
    try {
        if (currentPrompt != nullptr) {
            oFileName = currentPrompt->Ask(parent).value_or(std::string());
            return;
        }
        frmComDialog dialog(parent);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return; // cancelled: nothing is shown
        oFileName = dialog.selectedFiles().front().toStdString();
    } catch (const std::exception& failure) {
        oFileName.clear();
        ShowMessage(parent, WarningMessage(std::string("Error selecting Save As file name. ") + failure.what(), "Error!"));
    }
}

} // namespace calverdon
