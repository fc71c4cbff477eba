#pragma once
// The Save As dialog, shared by the document viewer and the Detail window. Tests replace the
// dialog with a prompt that answers a chosen name.

#include <QFileDialog>

#include <optional>
#include <string>

namespace calverdon {

class SaveAsPrompt {
public:
    virtual ~SaveAsPrompt() = default;
    // The full path chosen, or nullopt when the user cancelled.
    virtual std::optional<std::string> Ask(QWidget* parent) = 0;
};

// Installs `prompt` (nullptr: the real dialog); returns the one installed before.
SaveAsPrompt* SetSaveAsPrompt(SaveAsPrompt* prompt);

// The Save As dialog: filter "Text Files(*.txt)" then "All Files(*.*)" (every file), the
// first selected; default extension "txt"; initial name "Untitled"; asks before replacing a
// file; refuses a folder that does not exist and a read-only file. It keeps the desktop's
// font (not the program's dialog font), and the columns of its detailed list fit their text.
class frmComDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit frmComDialog(QWidget* parent);

    // Asks for a file name. oFileName is the chosen full path, or empty when the user
    // cancelled or the dialog failed ("Error selecting Save As file name. " is then shown).
    static void FileSaveAs(QWidget* parent, std::string& oFileName);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fits the columns of the detailed file list to their contents, and widens the list of
    // places to its names.
    void FitColumns();

    bool placed_ = false;
};

} // namespace calverdon
