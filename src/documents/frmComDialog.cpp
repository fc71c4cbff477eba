#include "documents/frmComDialog.h"

#include "app/altkeys.h"
#include "app/messagebox.h"
#include "app/placement.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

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

    // The detailed list starts with the column widths Qt keeps from an earlier dialog, which
    // cut sizes and dates ("27....KiB"); each folder shown gets columns that fit.
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::directoryLoaded, this, &frmComDialog::FitColumns);
}

void frmComDialog::FitColumns()
{
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details != nullptr && details->model() != nullptr)
        for (int column = 0; column < details->model()->columnCount(details->rootIndex()); ++column)
            details->resizeColumnToContents(column);
    // The list of places beside it keeps a width from earlier too ("Com..." for Computer).
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places != nullptr && splitter != nullptr && splitter->count() == 2) {
        const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
        QList<int> sizes = splitter->sizes();
        if (sizes[0] < wanted) {
            sizes[1] -= wanted - sizes[0];
            sizes[0] = wanted;
            splitter->setSizes(sizes);
        }
    }
}

void frmComDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Placed once its size, border included, is known.
    if (!placed_) {
        placed_ = true;
        PlaceFormOffset(this);
    }
    FitColumns();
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
