#include "ui/documents/frmComDialog.h"

#include "core/format/numeric_entry.h"
#include "ui/kit/altkeys.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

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

frmComDialog::frmComDialog(QWidget* parent, SaveAsTypes types)
    : QFileDialog(parent, QStringLiteral("Save As"))
    , types_(types)
{
    setObjectName("frmComDialog");
    // Qt's own dialog on every desktop: the checks in accept() need it, and it looks and
    // behaves the same everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Each filter is the type's description with its own pattern: "*.*" would hide every
    // file without an extension here, so "All Files(*.*)" is shown by its description but
    // matches every file ("*").
    QStringList filters;
    for (const SaveAsType& type : types_) {
        const QString description = Q(type.description);
        filters << description.left(description.indexOf(QLatin1Char('('))) + QLatin1Char('(') + Q(type.pattern)
                + QLatin1Char(')');
    }
    setNameFilters(filters);
    if (auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        combo != nullptr && combo->count() == static_cast<int>(types_.size()))
        for (int k = 0; k < combo->count(); ++k)
            combo->setItemText(k, Q(types_[static_cast<std::size_t>(k)].description));
    if (!filters.isEmpty())
        selectNameFilter(filters.front());
    setDefaultSuffix(types_.empty() ? QString() : Q(types_.front().extension));
    // The default extension follows the type chosen (Qt itself changes the extension of a
    // name already typed).
    connect(this, &QFileDialog::filterSelected, this, [this] {
        if (SelectedType() < types_.size())
            setDefaultSuffix(Q(types_[SelectedType()].extension));
    });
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

std::size_t frmComDialog::SelectedType() const
{
    if (const auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); combo != nullptr)
        return static_cast<std::size_t>(std::max(combo->currentIndex(), 0));
    const QString selected = selectedNameFilter();
    for (std::size_t k = 0; k < types_.size(); ++k)
        if (selected == Q(types_[k].description))
            return k;
    return 0;
}

void frmComDialog::accept()
{
    if (SelectedType() < types_.size())
        setDefaultSuffix(Q(types_[SelectedType()].extension));
    // The folder must exist and the chosen file must not be read-only; the dialog stays open
    // otherwise, as the user expects of a Save As dialog.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo target(chosen.front());
        if (!target.absoluteDir().exists()) {
            ShowMessage(this,
                        WarningMessage("The folder " + target.absolutePath().toStdString()
                                           + " does not exist.  Check the path and try again.",
                                       "Save As"));
            return;
        }
        // Read-only: the owner may not write the file (as everywhere in the program), or
        // this user may not.
        if (target.exists() && !target.isDir()
            && (!target.isWritable() || !target.permission(QFileDevice::WriteOwner))) {
            ShowMessage(this,
                        WarningMessage(target.fileName().toStdString()
                                           + " is read-only.  Try again with a different file name.",
                                       "Save As"));
            return;
        }
    }
    QFileDialog::accept();
}

std::optional<SaveAsTarget> frmComDialog::FileSaveAs(QWidget* parent, SaveAsTypes types)
{
    try {
        std::optional<SaveAsChoice> choice;
        if (currentPrompt != nullptr) {
            choice = currentPrompt->Ask(parent, types);
        } else {
            frmComDialog dialog(parent, types);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt; // cancelled: nothing is shown
            choice = SaveAsChoice{dialog.selectedFiles().front().toStdString(), dialog.SelectedType()};
        }
        // A name of blanks is no name: nothing is written and nothing is shown.
        if (!choice || TrimBlanks(choice->path).empty())
            return std::nullopt;
        if (types.empty())
            return SaveAsTarget{choice->path, SaveForm::Text};
        const std::size_t type = choice->type < types.size() ? choice->type : 0;
        // The dialog has added the extension already; a name from elsewhere gets it here.
        SaveAsTarget target;
        target.path = WithDefaultExtension(choice->path, types[type].extension);
        target.form = FormToWrite(target.path, types, type);
        return target;
    } catch (const std::exception& failure) {
        ShowMessage(parent,
                    WarningMessage(std::string("Error selecting Save As file name. ") + failure.what(), "Error!"));
        return std::nullopt;
    }
}

std::optional<std::string> frmComDialog::FileSaveAs(QWidget* parent)
{
    std::optional<SaveAsTarget> target = FileSaveAs(parent, kTextSaveTypes);
    if (!target)
        return std::nullopt;
    return std::move(target->path);
}

} // namespace calverdon
