#pragma once
// The Save As dialog, shared by the document viewer and the Detail window. Tests replace the
// dialog with a prompt that answers a chosen name.

#include "core/saveas/savetypes.h"

#include <QFileDialog>

#include <cstddef>
#include <optional>
#include <string>

namespace calverdon {

// The file to write and the form to write it in.
struct SaveAsTarget {
    std::string path;
    SaveForm form = SaveForm::Text;
};

class SaveAsPrompt {
public:
    virtual ~SaveAsPrompt() = default;
    // The choice among `types`, or nullopt when the user cancelled.
    virtual std::optional<SaveAsChoice> Ask(QWidget* parent, SaveAsTypes types) = 0;
};

// Installs `prompt` (nullptr: the real dialog); returns the one installed before.
SaveAsPrompt* SetSaveAsPrompt(SaveAsPrompt* prompt);

// The Save As dialog: the file types offered as its filter, the first selected, and as
// default extension that of the type selected ("txt" at first); initial name "Untitled";
// asks before replacing a file; refuses a folder that does not exist and a read-only file.
// It is the desktop's own dialog where Qt's platform theme offers one (GTK's), else Qt's,
// which keeps the desktop's font (not the program's dialog font) and whose detailed list has
// columns that fit their text. The desktop's dialog cannot stay open for the checks, nor
// ask about the name the extension completes: FileSaveAs does both, showing it again.
class frmComDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit frmComDialog(QWidget* parent, SaveAsTypes types = kTextSaveTypes);

    // Asks for a file name among `types`: the chosen full path (with the default extension
    // of the type chosen when the name had none) and the form to write it in (FormToWrite).
    // Nullopt when the user cancelled, chose a name of blanks, or the dialog failed ("Error
    // selecting Save As file name. " is then shown).
    static std::optional<SaveAsTarget> FileSaveAs(QWidget* parent, SaveAsTypes types);
    // The path alone, with "Text Files(*.txt)" and "All Files(*.*)" offered.
    static std::optional<std::string> FileSaveAs(QWidget* parent);

    // The index of the file type selected, and selecting one.
    std::size_t SelectedType() const;
    void SelectType(std::size_t type);
    // True when this is the desktop's own dialog, which runs without Qt's widgets.
    bool IsDesktopDialog() const { return desktop_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fits the columns of the detailed file list to their contents, and widens the list of
    // places to its names.
    void FitColumns();

    SaveAsTypes types_;
    QStringList filters_; // one for each type, as the dialog lists them
    bool desktop_ = false;
    bool placed_ = false;
};

} // namespace calverdon
