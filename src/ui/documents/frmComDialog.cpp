#include "ui/documents/frmComDialog.h"

#include "core/format/numeric_entry.h"
#include "core/saveas/savename.h"
#include "ui/jobs/exitprogram.h"
#include "ui/kit/altkeys.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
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

// Why `path` cannot be chosen, as the dialog says it (FolderMissing or ReadOnly).
Message RefusedName(const std::string& path, SaveNameCheck why)
{
    const QFileInfo target(PathText(path));
    if (why == SaveNameCheck::FolderMissing)
        return WarningMessage("The folder " + target.absolutePath().toStdString()
                                  + " does not exist.  Check the path and try again.",
                              "Save As");
    return WarningMessage(target.fileName().toStdString() + " is read-only.  Try again with a different file name.",
                          "Save As");
}

// The Save As dialog shown, and shown again at the name chosen; the questions and refusals
// between showings in message boxes over it, as Qt's own dialog gives them. Qt's own dialog
// has run the checks and asked before it returned a name.
class DialogRounds : public SaveAsRounds {
public:
    DialogRounds(QWidget* parent, SaveAsTypes types)
        : parent_(parent)
        , types_(types)
    {
    }

    std::optional<SaveAsChoice> Show(const SaveAsChoice* again) override
    {
        // The program ended while a question or refusal was shown between two showings:
        // the desktop's dialog, shown again, would keep the program running.
        if (ProgramEnding())
            return std::nullopt;
        frmComDialog dialog(parent_, types_);
        desktop_ = dialog.IsDesktopDialog();
        if (again != nullptr) {
            const QFileInfo chosen(PathText(again->path));
            dialog.setDirectory(chosen.absolutePath());
            dialog.selectFile(chosen.fileName());
            dialog.SelectType(again->type);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt; // cancelled: nothing is shown
        return SaveAsChoice{PathBytes(dialog.selectedFiles().front()), dialog.SelectedType()};
    }

    void Refuse(const std::string& path, SaveNameCheck why) override { ShowMessage(parent_, RefusedName(path, why)); }

    bool ConfirmReplace(const std::string& path) override
    {
        if (!desktop_)
            return true; // asked already
        // The question Qt's own dialog asks.
        ReplaceQuestion box(parent_, QFileInfo(PathText(path)).fileName());
        return box.exec() == QMessageBox::Yes;
    }

private:
    QWidget* parent_;
    SaveAsTypes types_;
    bool desktop_ = false;
};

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
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Qt makes its own dialog's widgets only where the platform has no dialog of its own.
    desktop_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) == nullptr;
    // Each filter is the type's description with its own pattern: "*.*" would hide every
    // file without an extension here, so "All Files(*.*)" is shown by its description but
    // matches every file ("*").
    for (const SaveAsType& type : types_) {
        const QString description = Q(type.description);
        filters_ << description.left(description.indexOf(QLatin1Char('('))) + QLatin1Char('(') + Q(type.pattern)
                + QLatin1Char(')');
    }
    setNameFilters(filters_);
    if (auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        combo != nullptr && combo->count() == static_cast<int>(types_.size()))
        for (int k = 0; k < combo->count(); ++k)
            combo->setItemText(k, Q(types_[static_cast<std::size_t>(k)].description));
    if (!filters_.isEmpty())
        selectNameFilter(filters_.front());
    if (desktop_) {
        // The desktop's dialog would ask about the name as typed, not about the one the
        // extension makes of it: FileSaveAs completes the name and asks itself.
        setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        setDefaultSuffix(types_.empty() ? QString() : Q(types_.front().extension));
        // The default extension follows the type chosen (Qt itself changes the extension of
        // a name already typed).
        connect(this, &QFileDialog::filterSelected, this, [this] {
            if (SelectedType() < types_.size())
                setDefaultSuffix(Q(types_[SelectedType()].extension));
        });
    }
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
    // The desktop's dialog has no combo box; its filter chosen is known by its text.
    if (const auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); combo != nullptr)
        return static_cast<std::size_t>(std::max(combo->currentIndex(), 0));
    return static_cast<std::size_t>(std::max(filters_.indexOf(selectedNameFilter()), qsizetype{0}));
}

void frmComDialog::SelectType(std::size_t type)
{
    if (type >= types_.size())
        return;
    selectNameFilter(filters_[static_cast<qsizetype>(type)]);
    if (!desktop_)
        setDefaultSuffix(Q(types_[type].extension));
}

void frmComDialog::accept()
{
    // The desktop's dialog has closed already: FileSaveAs checks its name.
    if (desktop_) {
        QFileDialog::accept();
        return;
    }
    if (SelectedType() < types_.size())
        setDefaultSuffix(Q(types_[SelectedType()].extension));
    // The folder must exist and the chosen file must not be read-only; the dialog stays open
    // otherwise, as the user expects of a Save As dialog.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const std::string path = PathBytes(chosen.front());
        if (const SaveNameCheck check = CheckSaveName(path);
            check == SaveNameCheck::FolderMissing || check == SaveNameCheck::ReadOnly) {
            ShowMessage(this, RefusedName(path, check));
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
            DialogRounds rounds(parent, types);
            choice = SettleSaveAs(rounds, types);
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
