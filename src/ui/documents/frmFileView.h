#pragma once
// The document viewer: a plain-text file (the user's guide, the licence, the case log) in a
// large read-only text box, from where it is printed or copied under another name.

#include "ui/documents/displaytext.h"
#include "ui/kit/controls.h"

#include <QMainWindow>
#include <QPointer>

#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace calverdon {

class FindBar;

class frmFileView : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFileView(QWidget* parent = nullptr);

    // The full path of the file shown; Save As and Print read that file from disk.
    // iOpenedFrom is the window that opened it: while the file is the case log, that window
    // (the calculator, which appends to the log) waits while Print and Save As read it.
    void SetParam(const std::string& iCurrentFilePath, QWidget* iOpenedFrom = nullptr);
    const std::string& CurrentFilePath() const { return currentFilePath_; }

    // Replaces the text shown and the caption. A long text is shown at once from its start
    // and goes on filling the text box a slice at a time while the window answers events.
    void ShowDocument(const QString& caption, const QString& text);
    // True while the text shown is still being filled in.
    bool IsFilling() const;

signals:
    // The Print button or menu item: print the file at CurrentFilePath().
    void printRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadSize();
    void FitTextBox();
    void SaveAs();
    // The print command: the file at CurrentFilePath() as it is on disk now.
    void Print();
    // Adds the next slice of the document to the text box.
    void FillNextSlice();

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPlainTextEdit* txtView = nullptr;
    FileMenu fileMenu_; // mnuFile with mnuSaveAs, mnuSep1, mnuPrint, mnuSep2, mnuClose
    QMenu* mnuEdit = nullptr; // Find, Find Next, Find Previous
    FindBar* findBar_ = nullptr;

    std::string currentFilePath_;
    QPointer<QWidget> openedFrom_;
    bool loaded_ = false;
    DisplaySlices filling_; // what is still to be shown
    QTimer* fillTimer_ = nullptr;
};

// Shows the file at `path` in the viewer: the one already open, or a new one, as opened from
// `from` (see SetParam). A missing or unreadable file is reported in a message box over
// `from` and nothing else happens; so is, at the case log's name, a file this run did not
// make. The caption is "Review Cases" for the case log, else "Documentation".
void ViewTextFile(const std::string& path, QWidget* from = nullptr);

// The viewer that is open, or nullptr.
frmFileView* OpenFileView();

// The viewer's font: Courier New 9.75 pt where the system has it or maps the name to a
// fixed-pitch face, else the system's fixed-pitch font at that size.
QFont DocumentFont();

} // namespace calverdon
