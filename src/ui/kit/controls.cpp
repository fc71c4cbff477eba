/*
 * Builds buttons and the File menu, giving each item an object name to find it by. The menu's
 * entries get captions and keys but do nothing yet: the caller connects them through the returned
 * pointers, which stay owned by the menu bar and the menu.
 */
#include "ui/kit/controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace calverdon {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect where)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    button->setAutoDefault(false);
    return button;
}

FileMenu AddFileMenu(QMenuBar* menuBar)
{
    FileMenu menu;
    // Returns the item in its own type, so that one helper serves the menu and its actions.
    auto named = [](auto* item, const char* name) {
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    menu.mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    // The letters A, P, N and C must stay distinct: Qt only selects an entry whose letter another
    // shares, without triggering it.
    menu.mnuSaveAs = named(menu.mnuFile->addAction(QStringLiteral("Save &As")), "mnuSaveAs");
    menu.mnuSep1 = named(menu.mnuFile->addSeparator(), "mnuSep1");
    menu.mnuPrint = named(menu.mnuFile->addAction(QStringLiteral("&Print")), "mnuPrint");
    menu.mnuPrinter = named(menu.mnuFile->addAction(QStringLiteral("Pri&nter...")), "mnuPrinter");
    menu.mnuSep2 = named(menu.mnuFile->addSeparator(), "mnuSep2");
    menu.mnuClose = named(menu.mnuFile->addAction(QStringLiteral("&Close")), "mnuClose");
    menu.mnuSaveAs->setShortcut(QKeySequence::Save);
    menu.mnuPrint->setShortcut(QKeySequence::Print);
    // Close as a window of documents closes (the menu shows the first key), and as a dialog
    // closes.
    menu.mnuClose->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)});
    return menu;
}

} // namespace calverdon
