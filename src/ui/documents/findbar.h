#pragma once
// The viewer's Find: a row beside its buttons with the text to find and a status line, and
// the commands Find (Ctrl+F), Find Next (F3) and Find Previous (Shift+F3), which select the
// next or the previous match in the document shown, going on from the other end.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace calverdon {

class FindBar : public QWidget {
    Q_OBJECT
public:
    // A hidden row at `where` in `parent`, searching `document`.
    FindBar(QWidget* parent, QPlainTextEdit* document, const QRect& where);

    // Adds Find, Find Next and Find Previous, with their keys, to `menu`.
    void AddCommands(QMenu* menu);

    // Shows the row, with the keyboard in its box and the text there selected.
    void Open();
    // Selects the next (previous) match after (before) the selection and brings it into view.
    // With nothing to find yet, opens the row instead.
    void FindNext();
    void FindPrevious();
    // The status line: why nothing was selected, or that the search went on from the other end.
    QString Status() const;
    // A new document: no status from the last one.
    void ClearStatus();

protected:
    // Enter in the box finds the next match, Shift+Enter the previous, Escape closes the row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Find(bool forward);

    QLabel* lblFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QLabel* lblFindStatus = nullptr;
    QPlainTextEdit* document_;
};

} // namespace calverdon
