/*
 * Searches a QPlainTextEdit for the text typed in a row that starts hidden, and reports the
 * outcome in a label. The menu commands and Enter in the box all lead to Find, which reads the
 * document's text afresh, searches from the current selection and selects the match. The editor's
 * own selection is thus the search position, so a click elsewhere in the document moves where the
 * next search starts. The event filter keeps Enter and Escape in the box from reaching the window
 * around it.
 */
#include "ui/documents/findbar.h"

#include "core/documents/textsearch.h"
#include "ui/kit/placement.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace calverdon {
namespace {

// The view points into the string's own data without a copy, so the QString must outlive it
// unchanged, as the locals in Find do.
std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

FindBar::FindBar(QWidget* parent, QPlainTextEdit* document, const QRect& where)
    : QWidget(parent)
    , document_(document)
{
    setObjectName("FindBar");
    setGeometry(where);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    lblFind = new QLabel(QStringLiteral("Fi&nd:"), this);
    lblFind->setObjectName("lblFind");
    txtFind = new QLineEdit(this);
    txtFind->setObjectName("txtFind");
    txtFind->setAccessibleName(QStringLiteral("Find"));
    txtFind->setFixedWidth(Px(2535));
    txtFind->installEventFilter(this);
    lblFind->setBuddy(txtFind);
    lblFindStatus = new QLabel(this);
    lblFindStatus->setObjectName("lblFindStatus");
    lblFindStatus->setAccessibleName(QStringLiteral("Find status"));
    lblFindStatus->setTextFormat(Qt::PlainText);
    row->addWidget(lblFind);
    row->addWidget(txtFind);
    row->addSpacing(Px(120));
    row->addWidget(lblFindStatus, 1);
    setFocusProxy(txtFind);
    hide();

    // textEdited is sent for the user's edits, not for setText; a status about the former text
    // goes at the first change.
    connect(txtFind, &QLineEdit::textEdited, this, &FindBar::ClearStatus);
}

void FindBar::AddCommands(QMenu* menu)
{
    auto add = [&](const char* name, const char* caption, const QKeySequence& key, void (FindBar::*command)()) {
        QAction* item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        connect(item, &QAction::triggered, this, command);
    };
    add("mnuFind", "&Find...", QKeySequence::Find, &FindBar::Open);
    add("mnuFindNext", "Find &Next", QKeySequence(Qt::Key_F3), &FindBar::FindNext);
    add("mnuFindPrevious", "Find &Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::FindPrevious);
}

void FindBar::Open()
{
    show();
    txtFind->setFocus(Qt::ShortcutFocusReason);
    // Typing at once replaces the text of the last search.
    txtFind->selectAll();
}

void FindBar::FindNext()
{
    Find(true);
}

void FindBar::FindPrevious()
{
    Find(false);
}

QString FindBar::Status() const
{
    return lblFindStatus->text();
}

void FindBar::ClearStatus()
{
    lblFindStatus->clear();
}

void FindBar::Find(bool forward)
{
    const QString what = txtFind->text();
    if (what.isEmpty()) {
        Open();
        return;
    }
    show(); // the status line is read there
    // Positions in the document count each line end as one character, as its plain text does.
    const QString text = document_->document()->toPlainText();
    // This is a copy of the editor's cursor: moving it changes nothing on screen until
    // setTextCursor hands it back.
    QTextCursor cursor = document_->textCursor();
    // Starting from the selection's far end keeps the current match from being found again: with
    // 10 to 14 selected, the forward search starts at 14 and the backward one at 10. The namespace
    // is written out because the members of the same names would hide the free functions.
    const std::optional<TextMatch> match = forward
        ? calverdon::FindNext(View(text), View(what), static_cast<std::size_t>(cursor.selectionEnd()))
        : calverdon::FindPrevious(View(text), View(what), static_cast<std::size_t>(cursor.selectionStart()));
    // The selection stays as it was when there is no match.
    if (!match) {
        lblFindStatus->setText(QStringLiteral("\"%1\" was not found.").arg(what));
        return;
    }
    // The first call drops the old selection and sets the anchor, the second moves only the
    // position: a match at 10 of length 4 selects 10 to 14.
    cursor.setPosition(static_cast<int>(match->start));
    cursor.setPosition(static_cast<int>(match->start + match->length), QTextCursor::KeepAnchor);
    document_->setTextCursor(cursor);
    document_->ensureCursorVisible();
    if (!match->wrapped)
        ClearStatus();
    else
        lblFindStatus->setText(forward ? QStringLiteral("Reached the end, continued from the top.")
                                       : QStringLiteral("Reached the top, continued from the end."));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a key first as ShortcutOverride and then, if no shortcut takes it, as KeyPress, so
    // one stroke can pass here twice.
    if (watched == txtFind && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Accepting the override makes Qt deliver Escape as a plain key press to the box, which
        // the next branch then handles.
        if (escape && event->type() == QEvent::ShortcutOverride) {
            // Escape closes the row here, not the viewer.
            event->accept();
            return true;
        }
        if (escape) {
            hide();
            // The hidden box can't keep the keyboard, so it goes back to the document.
            document_->setFocus();
            return true;
        }
        // Without the test for KeyPress, one stroke of Enter would search at the override too and
        // skip a match.
        if (enter && event->type() == QEvent::KeyPress) {
            Find(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace calverdon
