// The document viewer: layout, resizing, one viewer for every document, the text shown, and
// Save As copying the file byte for byte.

#include "core/files/filebytes.h"
#include "core/program/buildsettings.h"
#include "core/program/globals.h"
#include "support/files.h"
#include "support/printing/recording_printer.h"
#include "support/privileges.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// Drives the document viewer the way a user would, with real files in a temporary folder, and
// checks what the window shows, which warnings appear and what Save As writes. Tests open a
// document with ViewTextFile, then reach the one open viewer through OpenFileView and the lookup
// helpers below. The guide and log files are written once and shared by the tests, so a test that
// changes one has to put it back, while the viewer is deleted after each test. This constant's
// initializer runs before main, so the privilege drop comes before the application object exists.
[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

using test::Contents;
using test::WriteBytes;

// Finds a control by object name in whichever viewer is open at the moment of the call, so a
// result must not be kept past the closing of that viewer. A missing viewer and a missing or
// differently typed control both end the whole run through qFatal, which is why callers use the
// result without a null check.
template <typename T = QWidget>
T* Control(const char* name)
{
    frmFileView* viewer = OpenFileView();
    T* control = viewer != nullptr ? viewer->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

QPlainTextEdit* TextBox()
{
    return Control<QPlainTextEdit>("txtView");
}

// Menu items are actions, not widgets, but findChild finds any named QObject below the window.
// Triggering the action runs the command without opening the menu.
QAction* MenuItem(const char* name)
{
    return Control<QAction>(name);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot named with the suffix
// _data supplies the rows for the slot of the same name. One object serves the whole run, so the
// folder and the two paths live until the last test has finished.
class TestFileView : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    std::string guide;
    std::string log;

private slots:
    // The two paths are read from Globals only after StartAsProgram has been given the temporary
    // folder, and the files are written after that. The line ends are CR LF on purpose: tests
    // compare them with the single line feeds the text box returns.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        test::StartAsProgram(folder.path());
        guide = Globals().UserGuidePath;
        log = Globals().CaseFilePath;
        WriteBytes(guide, "USER'S GUIDE\r\nline 2\r\n");
        test::WriteOwnCaseLog(" \r\nCase  1 \r\n");
    }

    // Runs after each test and after each data row, also when one has failed, so the next one
    // starts without a viewer. Tests that have already closed theirs leave OpenFileView null, and
    // nothing is deleted then.
    void cleanup()
    {
        if (frmFileView* viewer = OpenFileView())
            delete viewer;
    }

    // Checks a newly opened viewer against fixed numbers. Positions are given in twips, 15 to a
    // pixel here: the text box at 120, 720 is the pixel position 8, 48 that the resizing test
    // expects.
    void layout_menu_font_and_tab_order()
    {
        ViewTextFile(guide);
        frmFileView* viewer = OpenFileView();
        QVERIFY(viewer != nullptr);
        // The frame's size and position depend on the window system, so they are read only once
        // the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(viewer));

        const QRect screen = viewer->screen()->geometry();
        // The frame, title bar included, takes 95 % of the screen's width and 85 % of its height.
        // On a 1920 by 1080 screen that is 1824 by 918, with its corner at 48, 81.
        QCOMPARE(viewer->frameGeometry().size(), QSize(qRound(0.95 * screen.width()), qRound(0.85 * screen.height())));
        QCOMPARE(viewer->frameGeometry().topLeft(),
                 QPoint((screen.width() - viewer->frameGeometry().width()) / 2,
                        (screen.height() - viewer->frameGeometry().height()) / 2));
        QVERIFY(viewer->minimumSize() != viewer->maximumSize()); // sizeable

        QCOMPARE(Control<QPushButton>("cmdClose")->geometry(), TwipsRect(120, 150, 1095, 375));
        QCOMPARE(Control<QPushButton>("cmdClose")->text(), QString("&Close"));
        QCOMPARE(Control<QPushButton>("cmdPrint")->geometry(), TwipsRect(1320, 150, 1095, 375));
        QCOMPARE(Control<QPushButton>("cmdPrint")->text(), QString("&Print"));

        QPlainTextEdit* text = TextBox();
        QCOMPARE(text->pos(), QPoint(Px(120), Px(720)));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(text->font().pointSizeF(), 9.75);
        // QFontInfo describes the font actually found on the system, whereas QFont would only
        // repeat what was asked for.
        QVERIFY(QFontInfo(text->font()).fixedPitch());
        QCOMPARE(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), QString("Document"));

        const QList<QAction*> menus = viewer->menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QString("&File"));
        QCOMPARE(menus[1]->text(), QString("&Edit"));
        // Turns a menu into one string per entry: a dash for a separator, otherwise the text, a
        // space and the shortcut. An entry without a shortcut therefore ends in a space, as
        // "Pri&nter... " does below.
        auto itemsOf = [](QAction* menu) {
            QStringList items;
            for (QAction* item : menu->menu()->actions())
                items << (item->isSeparator() ? QString("-") : item->text() + " " + item->shortcut().toString());
            return items;
        };
        QCOMPARE(itemsOf(menus[0]),
                 QStringList({"Save &As Ctrl+S", "-", "&Print Ctrl+P", "Pri&nter... ", "-", "&Close Ctrl+W"}));
        QCOMPARE(itemsOf(menus[1]), QStringList({"&Find... Ctrl+F", "Find &Next F3", "Find &Previous Shift+F3"}));
        QVERIFY(Control("FindBar")->isHidden()); // until Find is chosen

        // Tab goes through what is shown: Find's box once Find has opened it.
        auto chain = [&] {
            QStringList names;
            QWidget* current = Control("cmdClose");
            do {
                do
                    current = current->nextInFocusChain();
                while (!(current->focusPolicy() & Qt::TabFocus) || !current->isVisible());
                names << current->objectName();
            } while (current != Control("cmdClose"));
            return names;
        };
        QCOMPARE(chain(), QStringList({"cmdPrint", "txtView", "cmdClose"}));
        MenuItem("mnuFind")->trigger();
        // Opening Find adds its box between the text and Close, which shows that the row's place
        // in the chain is fixed beforehand and only its visibility changes.
        QCOMPARE(chain(), QStringList({"cmdPrint", "txtView", "txtFind", "cmdClose"}));
        QCOMPARE(Control<QLineEdit>("txtFind")->accessibleName(), QString("Find"));
    }

    // Expected width is the inner width less 16, and expected height the inner height less 52.8,
    // cut to whole pixels: 900 by 700 gives 884 by 647. When either result is not above zero the
    // box keeps its former size in both directions, so those rows expect the 384 by 247 left by
    // the 400 by 300 start.
    void resizing_keeps_the_margins_data()
    {
        QTest::addColumn<QSize>("inner"); // the window's area below the menu bar
        QTest::addColumn<QSize>("expected"); // the text box's size
        // Left 8, top 48: margins of 8 on both sides and 4.8 below.
        QTest::newRow("larger") << QSize(900, 700) << QSize(884, 647);
        QTest::newRow("smaller") << QSize(400, 300) << QSize(384, 247);
        QTest::newRow("no width left") << QSize(16, 300) << QSize(384, 247);
        QTest::newRow("no height left") << QSize(400, 52) << QSize(384, 247);
        // The smallest case that still resizes: 17 - 16 leaves 1, and 53 - 52.8 leaves 0.2, which
        // is above zero and so is applied, though it becomes a height of 0.
        QTest::newRow("a pixel of each") << QSize(17, 53) << QSize(1, 0);
    }
    void resizing_keeps_the_margins()
    {
        QFETCH(QSize, inner);
        QFETCH(QSize, expected);
        ViewTextFile(guide);
        frmFileView* viewer = OpenFileView();
        // Without this the window's own minimum size could stop it from shrinking to the smallest
        // rows.
        viewer->setMinimumSize(1, 1);
        // The rows give the area below the menu bar, so the bar's height is added to each window
        // height asked for.
        const int menu = viewer->menuBar()->sizeHint().height();
        viewer->resize(400, 300 + menu); // a start the rows shrink from
        // The layout settles through events, so the start size is waited for. The rows that keep
        // the former size depend on it having been reached.
        QTRY_COMPARE(viewer->centralWidget()->size(), QSize(400, 300));
        viewer->resize(inner.width(), inner.height() + menu);
        QTRY_COMPARE(viewer->centralWidget()->height(), inner.height());
        QCOMPARE(TextBox()->size(), expected);
        QCOMPARE(TextBox()->pos(), QPoint(8, 48));
    }

    // Opening a second document reuses the same window object and changes its title, path and
    // text; only closing destroys it, after which the next document gets a new one.
    void one_viewer_for_every_document()
    {
        ViewTextFile(log);
        frmFileView* viewer = OpenFileView();
        QCOMPARE(viewer->windowTitle(), QString("Review Cases"));
        QCOMPARE(viewer->CurrentFilePath(), log);
        QCOMPARE(TextBox()->toPlainText(), QString(" \nCase  1 \n"));

        // A minimized viewer has to come back when a document is opened, or the user would see
        // nothing happen.
        viewer->showMinimized();
        QVERIFY(viewer->isMinimized());
        ViewTextFile(guide);
        QCOMPARE(OpenFileView(), viewer);
        QCOMPARE(viewer->windowTitle(), QString("Documentation"));
        QCOMPARE(viewer->CurrentFilePath(), guide);
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\n"));
        QVERIFY(!viewer->isMinimized());
        QVERIFY(viewer->isVisible());

        // Nothing typed changes the text shown, a character composed from a dead key neither.
        TextBox()->setFocus();
        QTest::keyClicks(TextBox(), "xy");
        // Composed characters arrive as an input method event and not as a key press, so the key
        // clicks above do not cover them.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("\u00e9"));
        QApplication::sendEvent(TextBox(), &composed);
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\n"));

        // The text is a snapshot: what is added to the file shows when it is opened again.
        std::ofstream(guide, std::ios::app | std::ios::binary) << "line 3\r\n";
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\n"));
        ViewTextFile(guide);
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\nline 3\n"));
        // Puts the shared guide back as initTestCase wrote it, because later tests compare its
        // text.
        WriteBytes(guide, "USER'S GUIDE\r\nline 2\r\n");

        // QPointer turns null when its object is destroyed, which tells a viewer that is gone from
        // one that is merely hidden. The destruction may come later through the event loop, hence
        // the waiting check.
        QPointer<frmFileView> closing = viewer;
        QTest::mouseClick(Control<QPushButton>("cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(closing.isNull()); // closed and destroyed
        ViewTextFile(log);
        QVERIFY(OpenFileView() != nullptr);
        closing = OpenFileView();
        MenuItem("mnuClose")->trigger();
        QTRY_VERIFY(closing.isNull());
    }

    // Keys and modifiers travel as plain ints and are cast back to the Qt types in the test.
    void keys_close_the_viewer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void keys_close_the_viewer()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ViewTextFile(guide);
        QPointer<frmFileView> viewer = OpenFileView();
        // Shortcuts act only in the active window, so the test activates the viewer and waits
        // before it sends the key.
        QApplication::setActiveWindow(viewer);
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // The key goes to the text box because that is where a reader's focus normally is; the box
        // must not swallow it.
        TextBox()->setFocus();
        QTest::keyClick(TextBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(viewer.isNull());
    }

    // Walks through the matches forwards and backwards, past both ends, then through a failed
    // search and the two steps of Escape. Each step starts from the selection the previous one
    // left, so their order matters.
    void find_selects_each_match_in_turn()
    {
        // "rate" at the start of lines 1, 3 and 5 (positions 0, 15 and 30 of the text shown, each line end one
        // character).
        const std::string rates = folder.filePath("rates.txt").toStdString();
        WriteBytes(rates, "Rate 6 %\r\nother\r\nRATE 7 %\r\nother\r\nrate 8 %\r\n");
        ViewTextFile(rates);
        frmFileView* viewer = OpenFileView();
        QApplication::setActiveWindow(viewer);
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        auto* box = Control<QLineEdit>("txtFind");
        // These three look the control up at each call, so they read the state at that moment.
        auto selected = [] { return TextBox()->textCursor().selectionStart(); };
        auto selectedText = [] { return TextBox()->textCursor().selectedText(); };
        auto status = [] { return Control<QLabel>("lblFindStatus")->text(); };

        QTest::keyClick(TextBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(Control("FindBar")->isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, "rate");
        QTest::keyClick(box, Qt::Key_Return);
        // Case is ignored: typing "rate" finds "Rate". The match at position 0 counts as found
        // without wrapping, so the status stays empty.
        QCOMPARE(selected(), 0);
        QCOMPARE(selectedText(), QString("Rate"));
        QCOMPARE(status(), QString());
        QTest::keyClick(box, Qt::Key_F3);
        QCOMPARE(selected(), 15);
        QCOMPARE(selectedText(), QString("RATE"));
        QTest::keyClick(TextBox(), Qt::Key_F3); // from the document too
        QCOMPARE(selected(), 30);
        QTest::keyClick(box, Qt::Key_F3);
        // The third match is the last, so the search wraps to the first and the status says so.
        QCOMPARE(selected(), 0);
        QCOMPARE(status(), QString("Reached the end, continued from the top."));
        QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
        // Going back from the first match wraps the other way, to position 30.
        QCOMPARE(selected(), 30);
        QCOMPARE(status(), QString("Reached the top, continued from the end."));
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selected(), 15);
        // A search that finds its match without wrapping clears the earlier wrap message.
        QCOMPARE(status(), QString());

        // Nothing found: the selection stays, the status line says so until the text changes.
        box->selectAll();
        // The old search text is selected, so typing replaces it.
        QTest::keyClicks(box, "yield");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(selected(), 15);
        QCOMPARE(status(), QString("\"yield\" was not found."));
        // Removing one letter leaves "yiel"; the edit alone clears the message, with no new
        // search.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(status(), QString());

        // Escape in Find's box closes the row only; the next one closes the viewer.
        QPointer<frmFileView> open = viewer;
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(Control("FindBar")->isHidden());
        // Closing the row returns focus to the text, so the next Escape is handled by the viewer
        // and not by Find's box.
        QCOMPARE(QApplication::focusWidget(), TextBox());
        QVERIFY(!open.isNull());
        QTest::keyClick(TextBox(), Qt::Key_Escape);
        QTRY_VERIFY(open.isNull());
    }

    // With an empty search box, F3 has nothing to look for and acts like Find: it shows the row
    // and puts the cursor in its box.
    void find_with_nothing_to_find_opens_its_row()
    {
        ViewTextFile(guide);
        frmFileView* viewer = OpenFileView();
        QApplication::setActiveWindow(viewer);
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(TextBox(), Qt::Key_F3);
        QVERIFY(Control("FindBar")->isVisible());
        QCOMPARE(QApplication::focusWidget(), Control("txtFind"));
    }

    // A document whose bytes are all valid UTF-8 is decoded as such; otherwise each byte becomes
    // the character of the same number. The choice holds for the whole text: one stray FF byte
    // turns C3 A9, elsewhere an e with an acute accent, into two characters. The expected CR LF
    // shows that line ends are not converted at this stage.
    void documents_are_8_bit_text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("a\r\nb\tc\r\n") << QString("a\r\nb\tc\r\n");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << QString::fromUtf8("caf\u00E9 \u20AC");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << QString::fromUtf8("caf\u00E9");
        QTest::newRow("UTF-8 then a stray byte")
            << QByteArray("\xC3\xA9 \xFF") << QString::fromUtf8("\u00C3\u00A9 \u00FF");
        // C0 AF is a two-byte form of a slash, which UTF-8 forbids, so it has to count as invalid
        // and fall back to single characters.
        QTest::newRow("overlong encoding") << QByteArray("\xC0\xAF") << QString::fromUtf8("\u00C0\u00AF");
        QTest::newRow("cut sequence at the end") << QByteArray("ab\xE2\x82") << QString::fromUtf8("ab\u00E2\u0082");
    }
    void documents_are_8_bit_text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DocumentText(bytes.toStdString()), shown);
    }

    void missing_and_unreadable_documents()
    {
        // Created before the first document is opened, so that warnings are recorded from the
        // start.
        test::MessageRecorder recorder;
        const std::string missing = folder.filePath("License.txt").toStdString();
        const std::string notFound = missing + " file not found! Contact the program author at E-mail address "
            + std::string(SupportEmail) + " for assistance.";
        ViewTextFile(missing);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0], WarningMessage(notFound, "File not found!"));
        // A failed open must not leave an empty viewer behind.
        QVERIFY(OpenFileView() == nullptr);

        // Only a regular file is a document: a folder, or a link to one or to nothing, is not.
        const std::string directory = folder.filePath("folder.txt").toStdString();
        fs::create_directory(directory);
        const std::string toFolder = folder.filePath("link to folder.txt").toStdString();
        fs::create_symlink(directory, toFolder);
        const std::string dangling = folder.filePath("dangling.txt").toStdString();
        fs::create_symlink(missing, dangling);
        for (const std::string& other : {directory, toFolder, dangling}) {
            recorder.Clear();
            ViewTextFile(other);
            // Each of the three gets the same message as a missing file. The part after the path
            // is cut from notFound, and the path under test is put in front.
            QCOMPARE(recorder.LastText(), other + notFound.substr(missing.size()));
        }
        QVERIFY(OpenFileView() == nullptr);

        // A document that is a link to a file (as packagers install them) is shown.
        const std::string link = folder.filePath("link.txt").toStdString();
        fs::create_symlink(guide, link);
        recorder.Clear();
        ViewTextFile(link);
        QVERIFY(recorder.messages.empty());
        // The viewer keeps the path it was given, not the one the link points to, while the text
        // comes from the target.
        QCOMPARE(OpenFileView()->CurrentFilePath(), link);
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\n"));

        // Open documents stay as they are when another one cannot be shown.
        ViewTextFile(guide);
        // A process that file permissions do not bind, such as one run by root, could open the
        // locked file, and the check would then prove nothing.
        if (!test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        const std::string locked = folder.filePath("locked.txt").toStdString();
        WriteBytes(locked, "secret");
        fs::permissions(locked, fs::perms::none);
        recorder.Clear();
        ViewTextFile(locked);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0],
                 WarningMessage("Error opening file. " + locked + ": Permission denied.", "Error!"));
        // The failed open leaves the path and the title of the guide in place.
        QCOMPARE(OpenFileView()->CurrentFilePath(), guide);
        QCOMPARE(OpenFileView()->windowTitle(), QString("Documentation"));
    }

    void a_line_of_megabytes_is_shown_in_display_lines()
    {
        // One line of 3 MB without a line break, made here: the text box would lay it out whole.
        const std::string path = folder.filePath("one line.txt").toStdString();
        const std::string line(3 << 20, 'w');
        WriteBytes(path, line);
        test::MessageRecorder recorder;
        ViewTextFile(path);
        QVERIFY(recorder.messages.empty());
        // The waiting check keeps events running, and the filling needs them to go on.
        QTRY_VERIFY_WITH_TIMEOUT(!OpenFileView()->IsFilling(), 60000);

        const QTextDocument* document = TextBox()->document();
        // The 3,145,728 characters have to divide evenly into pieces of kDisplayLineBound for this
        // exact count to hold; a change of the bound needs a look at this line.
        QCOMPARE(document->blockCount(), (3 << 20) / int(kDisplayLineBound));
        // A block's length includes its own end mark, so one is taken off before the comparison.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() - 1 <= kDisplayLineBound);
        // The breaks are added for display only: with them removed, the number of characters
        // equals the number of bytes in the file.
        QCOMPARE(TextBox()->toPlainText().remove('\n').size(), qsizetype(line.size()));

        // The copy keeps the file's own single line.
        const std::string copy = folder.filePath("one line copy.txt").toStdString();
        test::SaveAsAnswer answer(copy);
        MenuItem("mnuSaveAs")->trigger();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(Contents(copy), line);
    }

    // Long enough that ViewTextFile returns with only part of the text in place. The test then
    // lets events run until the rest has arrived.
    void a_long_document_fills_in_while_the_window_answers()
    {
        std::string text;
        for (int k = 0; k < 100000; ++k)
            text += "line " + std::to_string(k) + "\r\n";
        const std::string path = folder.filePath("long.txt").toStdString();
        WriteBytes(path, text);
        ViewTextFile(path);
        // The start is shown at once; the rest follows between window events.
        QVERIFY(OpenFileView()->IsFilling());
        QVERIFY(TextBox()->document()->blockCount() < 100000);
        QVERIFY(TextBox()->toPlainText().startsWith("line 0\nline 1\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!OpenFileView()->IsFilling(), 60000);
        // The text ends in a line break, so an empty block follows the 100,000 lines.
        QCOMPARE(TextBox()->document()->blockCount(), 100001);
        QVERIFY(TextBox()->toPlainText().endsWith("line 99999\n"));

        // Another document opened meanwhile replaces it whole: nothing of the first follows.
        ViewTextFile(path);
        QVERIFY(OpenFileView()->IsFilling());
        ViewTextFile(guide);
        QVERIFY(!OpenFileView()->IsFilling());
        // Gives any step still queued for the long document time to run; if one did, its lines
        // would turn up after the guide's text.
        QTest::qWait(50);
        QCOMPARE(TextBox()->toPlainText(), QString("USER'S GUIDE\nline 2\n"));
    }

    // Each limit is tested at its last accepted value and one past it. An empty message marks a
    // document that has to be shown.
    void documents_beyond_the_limits_are_refused_data()
    {
        QTest::addColumn<qint64>("size"); // a file of this many NUL bytes, made sparse
        QTest::addColumn<int>("lines"); // or, when not 0, of this many empty lines
        QTest::addColumn<QString>("message"); // PATH stands for the path
        const QString tooLarge =
            "Error opening file. PATH is too large to show: the viewer shows files of up to 16 MB.";
        QTest::newRow("one byte over 16 MB") << qint64(kMaxDocumentBytes + 1) << 0 << tooLarge;
        QTest::newRow("a line of 150 MB") << qint64(150) * 1024 * 1024 << 0 << tooLarge;
        // This file has only 500,001 bytes, so the line limit alone can refuse it.
        QTest::newRow("one line over 500,000")
            << qint64(0) << int(kMaxDocumentLines + 1)
            << "Error opening file. PATH has too many lines to show: the viewer shows files of up to 500,000 lines.";
        QTest::newRow("16 MB exactly is shown") << qint64(kMaxDocumentBytes) << 0 << "";
        // 500,000 line breaks are accepted, so the empty piece after the last break does not count
        // as a line.
        QTest::newRow("500,000 lines exactly are shown") << qint64(0) << int(kMaxDocumentLines) << "";
    }
    void documents_beyond_the_limits_are_refused()
    {
        QFETCH(qint64, size);
        QFETCH(int, lines);
        QFETCH(QString, message);
        const QString path = folder.filePath("big.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (lines > 0)
            file.write(QByteArray(lines, '\n'));
        else
            QVERIFY(file.resize(size));
        // Closing flushes what was written; the viewer would otherwise read a file that is not
        // complete yet.
        file.close();

        // The guide is opened first so that a refusal has a shown document to leave alone.
        ViewTextFile(guide);
        test::MessageRecorder recorder;
        ViewTextFile(path.toStdString());
        if (message.isEmpty()) {
            QVERIFY(recorder.messages.empty());
            QCOMPARE(OpenFileView()->CurrentFilePath(), path.toStdString());
        } else {
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            // replace changes its string in place, so it works on a copy of the message.
            QCOMPARE(recorder.messages[0],
                     WarningMessage(QString(message).replace("PATH", path).toStdString(), "Error!"));
            QCOMPARE(OpenFileView()->CurrentFilePath(), guide); // the document shown stays
        }
        QFile::remove(path);
    }

    // Save As copies from the file and not from the text shown, which has been decoded and has had
    // its line ends changed. The steps share one source and one recorder, so the single warning
    // counted at the end also shows that the successful copies gave none.
    void save_as_copies_the_file_on_disk()
    {
        test::MessageRecorder recorder;
        std::string bytes("8-bit \xE9\xFF\x80 text\r\nwith a NUL \0 and a lone CR\r", 42);
        bytes += "\xC3\xA9 and no line end";
        const std::string source = folder.filePath("bytes.txt").toStdString();
        WriteBytes(source, bytes);
        ViewTextFile(source);
        const std::string shown = Contents(source);

        // Cancelled: nothing is written and nothing shown.
        const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        {
            test::SaveAsAnswer cancel(std::nullopt);
            MenuItem("mnuSaveAs")->trigger();
            QCOMPARE(cancel.asked, 1);
        }
        // The listing includes hidden and system entries, so a temporary file left behind by a
        // cancelled save would show up too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
        QCOMPARE(Contents(source), shown);
        QVERIFY(recorder.messages.empty());

        // Bytes added since the viewer was filled are copied too.
        std::ofstream(source, std::ios::app | std::ios::binary) << "\r\nadded later\xA0";
        const std::string copy = folder.filePath("copy.txt").toStdString();
        {
            test::SaveAsAnswer answer(copy);
            MenuItem("mnuSaveAs")->trigger();
        }
        QVERIFY(recorder.messages.empty());
        QCOMPARE(Contents(copy), Contents(source));
        // The addition is 14 bytes: 2 for the line end, 11 for "added later" and 1 for the last
        // byte.
        QCOMPARE(Contents(copy).size(), shown.size() + 14);

        // Saving over an existing file replaces it whole; saving a file onto itself keeps it.
        WriteBytes(copy, std::string(5000, 'x'));
        {
            test::SaveAsAnswer answer(copy);
            MenuItem("mnuSaveAs")->trigger();
        }
        // The 5000 bytes put there before are far more than the source has, so any tail not cut
        // off would show.
        QCOMPARE(Contents(copy), Contents(source));
        const std::string before = Contents(source);
        {
            // Emptying the target before reading the source would destroy the document here, as
            // both are the same file.
            test::SaveAsAnswer answer(source);
            MenuItem("mnuSaveAs")->trigger();
        }
        QCOMPARE(Contents(source), before);

        const std::string nowhere = folder.filePath("no such folder/copy.txt").toStdString();
        {
            test::SaveAsAnswer answer(nowhere);
            MenuItem("mnuSaveAs")->trigger();
        }
        // The folder for the copy does not exist. It is not created, and the warning carries the
        // system's reason.
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0],
                 WarningMessage("Error saving file. Cannot create " + nowhere + ": No such file or directory.",
                                "Error!"));
    }

    void save_as_writes_only_an_ordinary_file_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("description"); // after "Error saving file. " and the path
        QTest::newRow("a named pipe nobody reads, which would block an open") << "pipe"
                                                                              << " is not an ordinary file.";
        QTest::newRow("a folder") << "folder"
                                  << ": Is a directory.";
    }
    // Puts something other than a regular file at the chosen name and expects one warning. For the
    // pipe, returning at all is part of the result, since opening one for writing waits until
    // somebody reads it.
    void save_as_writes_only_an_ordinary_file()
    {
        QFETCH(QString, kind);
        QFETCH(QString, description);
        test::MessageRecorder recorder;
        ViewTextFile(guide);
        // With an extension: a name without one would get the default one.
        const std::string target = folder.filePath("target " + kind + ".txt").toStdString();
        if (kind == "pipe")
            QCOMPARE(::mkfifo(target.c_str(), 0600), 0);
        else
            fs::create_directory(target);
        {
            test::SaveAsAnswer answer(target);
            MenuItem("mnuSaveAs")->trigger();
        }
        // The folder fails when the copy is created, so its message has the words "Cannot create";
        // the pipe is turned down with a message of its own.
        const std::string prefix = kind == "folder" ? "Error saving file. Cannot create " : "Error saving file. ";
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0], WarningMessage(prefix + target + description.toStdString(), "Error!"));
        fs::remove(target);
    }

    // A name of nothing but spaces is treated like a cancelled dialog: it is asked for once, with
    // no warning and no file.
    void save_as_names_of_blanks_are_cancelled()
    {
        test::MessageRecorder recorder;
        ViewTextFile(guide);
        test::SaveAsAnswer blanks(std::string("   "));
        MenuItem("mnuSaveAs")->trigger();
        QCOMPARE(blanks.asked, 1);
        QVERIFY(recorder.messages.empty());
        // A relative name would end up in the current folder, so that is where a stray file is
        // looked for.
        QVERIFY(!fs::exists(fs::current_path() / "   "));
    }

    void print_is_offered_by_button_and_menu()
    {
        test::MessageRecorder recorder;
        // The printer refers to the journal and the installation to the printer, so they are
        // declared in this order and destroyed in reverse.
        std::vector<std::string> journal;
        test::RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        ViewTextFile(guide);
        QSignalSpy print(OpenFileView(), &frmFileView::printRequested);
        QTest::mouseClick(Control<QPushButton>("cmdPrint"), Qt::LeftButton);
        MenuItem("mnuPrint")->trigger();
        QCOMPARE(print.count(), 2);
        // The signal count shows that both ways ask for printing; the journal shows that each
        // request ran through to the end of a job.
        QCOMPARE(std::count(journal.begin(), journal.end(), "EndDoc"), 2); // two jobs printed
        QVERIFY(recorder.messages.empty());
        QVERIFY(OpenFileView()->isVisible());
    }
};

// Supplies main, which creates the application object and runs the slots. The include after it is
// needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFileView)
#include "test_frmFileView.moc"
