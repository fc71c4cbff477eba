// F1 opens the user's guide from every window of the program, and waits while a message box
// does.

#include "core/program/globals.h"
#include "support/calculator_window.h"
#include "support/files.h"
#include "support/windows.h"
#include "ui/about/frmAbout.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace calverdon;

namespace {

// Makes `window` the active one and presses F1 in its focus widget.
void PressF1In(QWidget* window)
{
    // Qt matches a shortcut against the active window, so the window must be active before the key
    // is sent. Activation can arrive late from the window system, hence the wait.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // A window in which no widget has taken the focus yet gives null here; the key then goes to
    // the window itself.
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F1);
}

// Title and path must both match, so a viewer that shows the case log, titled "Review Cases",
// gives false. The "viewer" row needs this: its viewer is already open before F1 is pressed.
bool ShowsTheGuide()
{
    const frmFileView* viewer = OpenFileView();
    return viewer != nullptr && viewer->isVisible() && viewer->windowTitle() == "Documentation"
        && viewer->CurrentFilePath() == Globals().UserGuidePath;
}

} // namespace

class TestHelpKey : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        test::StartAsProgram(folder.path()); // F1 with it
        test::WriteBytes(Globals().UserGuidePath, "CALVERDON USER'S GUIDE\r\n");
        test::WriteOwnCaseLog(" \r\nCase  1 \r\n");
    }

    void cleanup()
    {
        // topLevelWidgets() returns a list of its own, so closing windows does not disturb the
        // loop.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        // Lets events run, so that windows due for deletion are gone before the next test, which
        // expects OpenFileView() to be null.
        QTest::qWait(0);
    }

    void f1_opens_the_guide_from_any_window_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("the calculator") << "calculator";
        QTest::newRow("the Detail window, the calculator hidden") << "detail";
        QTest::newRow("the viewer showing the case log") << "viewer";
        QTest::newRow("the About window") << "about";
    }
    void f1_opens_the_guide_from_any_window()
    {
        QFETCH(QString, window);
        test::CalculatorWindow calculator;
        QWidget* from = calculator.form.get();
        if (window == "detail") {
            calculator.solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
            calculator.button("cmdDetailGrid")->click();
            from = test::ShownWindow("frmDetailGrid");
            QVERIFY(!calculator.form->isVisible());
        } else if (window == "viewer") {
            ViewTextFile(Globals().CaseFilePath);
            from = OpenFileView();
            QCOMPARE(from->windowTitle(), QString("Review Cases"));
        } else if (window == "about") {
            ShowAboutWindow();
            from = test::ShownWindow("frmAbout");
        }
        QVERIFY(from != nullptr);
        // Without this check, a guide that was already open would let the row pass even if F1 did
        // nothing.
        QVERIFY(!ShowsTheGuide());

        PressF1In(from);
        QVERIFY(ShowsTheGuide());
    }

    void f1_waits_while_a_message_box_does()
    {
        test::CalculatorWindow calculator;
        // Starts as true, so the test also fails if the lambda never gets as far as reading the
        // viewer.
        bool viewerOpened = true;
        // ShowMessage() below does not return until its box is closed. The key press is therefore
        // queued first, and runs inside the event loop of the box.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            QTest::keyClick(box, Qt::Key_F1);
            viewerOpened = OpenFileView() != nullptr;
            // Closes the box, which lets ShowMessage() return.
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        ShowMessage(calculator.form.get(), WarningMessage("A message.", "Error!"));
        QVERIFY(!viewerOpened);
        // Checked again after the box has gone: the key press must not have been kept and acted on
        // later.
        QVERIFY(OpenFileView() == nullptr);
    }
};

QTEST_MAIN(TestHelpKey)
#include "test_helpkey.moc"
