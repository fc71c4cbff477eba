#include "documents/frmComDialog.h"

#include "app/altkeys.h"
#include "app/messagebox.h"
#include "app/placement.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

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
    // Qt's own dialog on every desktop: the checks in accept() need it, and it looks and
    // behaves the same everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // "*.*" would hide every file without an extension here; the second pair is shown by its
    // own description but matches every file.
    setNameFilters({QStringLiteral("Text Files(*.txt)"), QStringLiteral("All Files(*)")});
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); types != nullptr && types->count() == 2)
        types->setItemText(1, QStringLiteral("All Files(*.*)"));
    selectNameFilter(QStringLiteral("Text Files(*.txt)"));
    setDefaultSuffix(QStringLiteral("txt"));
    selectFile(QStringLiteral("Untitled"));
    auto* altTyping = new AltTypingFilter(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(altTyping);
}

void frmComDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Placed once its size, border included, is known.
    if (!placed_) {
        placed_ = true;
        PlaceFormOffset(this);
    }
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
        // Read-only: the owner may not write the file (as everywhere in the program), or
        // this user may not.
        if (target.exists() && !target.isDir()
            && (!target.isWritable() || !target.permission(QFileDevice::WriteOwner))) {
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
