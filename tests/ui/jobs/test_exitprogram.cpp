// Exit while a long operation runs inside a handler: the program ends at once, and the
// operation's work is discarded (a print job reaches no printer).

#include "core/jobs/jobcommand.h"
#include "core/program/globals.h"
#include "support/calculator_window.h"
#include "support/printing/recording_printer.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/app/application.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/look.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace calverdon;
using test::RecordingPrinter;
using test::ShownWindow;

namespace {

// Windows that are merely hidden are still in this list, so visibility decides.
bool AnyWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

// True when the event loop has been told to end: a loop started now returns at once.
bool EventLoopEnding()
{
    // QEventLoop::exec() returns -1 without running once the thread has been told to quit.
    // Otherwise the timer ends the loop with 1 after two seconds. The loop is the timer's context,
    // so the timer cannot fire after the loop is gone.
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, [&] { loop.exit(1); });
    return loop.exec() == -1;
}

} // namespace

class TestExitProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SetUpApplication(); // Ctrl+Q among the rest
        QApplication::setFont(DialogFont());
        QVERIFY(folder.isValid());
    }

    void init()
    {
        InitGlobals(folder.path().toStdString(), 0.5F);
        std::ofstream guide(Globals().UserGuidePath, std::ios::binary);
        for (int k = 1; k <= 400; ++k)
            guide << "line " << k << "\r\n";
    }

    void cleanup()
    {
        // Looks at hidden windows too, because after Exit the Detail window may still exist
        // without being shown.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* detail = qobject_cast<frmDetailGrid*>(window))
                detail->deleteLater();
        if (frmFileView* viewer = OpenFileView())
            viewer->close();
        // The next test runs its own event loops again.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // Starting the application's main loop clears the request to quit that Exit left behind,
        // which a nested QEventLoop does not do. The quit queued above then ends this loop at
        // once.
        QCoreApplication::exec();
        QTest::qWait(0);
    }

    void exit_while_a_job_prints_discards_it_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("exitDuring"); // the line being printed when Exit comes
        QTest::addColumn<QString>("lastLine"); // the last line drawn
        QTest::addColumn<bool>("quitKey"); // Ctrl+Q in the wait window, else the window system's close
        // The document stops at the very line during which Exit came. The schedule goes on to the
        // next multiple of five, so Exit during row 12 lets rows 13 to 15 be drawn.
        QTest::newRow("a document: ends after the line") << "guide"
                                                         << "line 50"
                                                         << "line 50" << false;
        QTest::newRow("a schedule: ends after the next fifth row") << "schedule"
                                                                   << "     12 "
                                                                   << "     15 " << false;
        QTest::newRow("Ctrl+Q in the wait window of a schedule") << "schedule"
                                                                 << "     12 "
                                                                 << "     15 " << true;
    }
    void exit_while_a_job_prints_discards_it()
    {
        QFETCH(QString, job);
        QFETCH(QString, exitDuring);
        QFETCH(QString, lastLine);
        QFETCH(bool, quitKey);
        test::CalculatorWindow calculator;
        test::MessageRecorder recorder;
        std::vector<std::string> journal;
        RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        QWidget* window = nullptr;
        if (job == "guide") {
            ViewTextFile(Globals().UserGuidePath, calculator.form.get());
            window = OpenFileView();
        } else {
            // The blank entry is the future value, which cmdFV solves for. With 360 periods, rows
            // 12 and 15 are far from the end, so the job cannot have finished by itself.
            calculator.solve({"100000", "", "-599.55", "360", "12", "6"}, "cmdFV");
            calculator.button("cmdDetailGrid")->click();
            window = ShownWindow("frmDetailGrid");
        }
        QVERIFY(window != nullptr);
        bool waitShown = false;
        bool exited = false;
        printer.onLine = [&](const RecordingPrinter::Line& line) {
            // The exited flag makes sure that Exit is asked for once, even if a later line has the
            // same start.
            if (line.text.starts_with(exitDuring.toStdString()) && !exited) {
                QWidget* wait = ShownWindow("frmMessage");
                waitShown = wait != nullptr;
                exited = true;
                // Either way the request is made inside the printer's callback, with the print job
                // still on the stack. The job has to unwind from there before the click on Print
                // below returns.
                if (quitKey && waitShown)
                    QTest::keyClick(wait, Qt::Key_Q, Qt::ControlModifier);
                else
                    calculator.form->close(); // Exit, as the window system asks for it
            }
        };

        window->findChild<QPushButton*>("cmdPrint")->click();

        QVERIFY(waitShown);
        QVERIFY(exited);
        QVERIFY(printer.lines.back().text.starts_with(lastLine.toStdString()));
        // The last entry is "KillDoc", so the document was dropped and not ended in the usual way.
        QCOMPARE(journal.back(), std::string("KillDoc"));
        QCOMPARE(printer.handedOver, 0);
        QVERIFY(!JobCommandRunning());
        QVERIFY(recorder.messages.empty());
        QVERIFY(!AnyWindowShown());
        QVERIFY(EventLoopEnding());
    }

    void exit_while_the_schedule_is_built_discards_it()
    {
        test::CalculatorWindow calculator;
        test::MessageRecorder recorder;
        // Five million periods make the building long enough for the progress window to appear and
        // for Exit to come in the middle of it.
        calculator.solve({"100000", "", "-0.05", "5000000", "12", "0.001"}, "cmdFV");
        // The window system closes the calculator while the progress window shows.
        bool exited = false;
        // Fires only when the building lets events run, which is also when the window system's
        // close would get through.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (ShownWindow("frmStatusBar") != nullptr && !exited) {
                exited = true;
                calculator.form->close();
            }
        });
        closer.start(0);
        calculator.button("cmdDetailGrid")->click();
        closer.stop();

        QVERIFY(exited);
        // The Detail window must not open once the program is ending, although the click that
        // asked for it had not yet returned.
        QVERIFY(ShownWindow("frmDetailGrid") == nullptr);
        QVERIFY(recorder.messages.empty());
        QVERIFY(!AnyWindowShown());
        QVERIFY(EventLoopEnding());
    }

    void ctrl_q_ends_the_program_from_any_window_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("the calculator") << "frmCalverdo";
        QTest::newRow("the Detail window, the calculator hidden") << "frmDetailGrid";
        QTest::newRow("the viewer") << "frmFileView";
    }
    void ctrl_q_ends_the_program_from_any_window()
    {
        QFETCH(QString, window);
        test::CalculatorWindow calculator;
        calculator.solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
        // The "frmCalverdo" row matches neither branch, since the calculator is already shown.
        if (window == "frmDetailGrid")
            calculator.button("cmdDetailGrid")->click();
        else if (window == "frmFileView")
            ViewTextFile(Globals().UserGuidePath, calculator.form.get());
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the length of the call.
        QWidget* shown = ShownWindow(window.toLatin1().constData());
        QVERIFY(shown != nullptr);
        QTest::keyClick(shown, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!AnyWindowShown());
        QVERIFY(EventLoopEnding());
        QVERIFY(!QFile::exists(QString::fromStdString(Globals().CaseFilePath))); // as Exit leaves it
    }

    void ctrl_q_is_left_to_a_window_that_waits_for_an_answer()
    {
        test::CalculatorWindow calculator;
        QDialog question(calculator.form.get());
        // Modal but opened with show(), which returns at once; exec() would keep the test waiting
        // for an answer.
        question.setModal(true);
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        QTest::keyClick(&question, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(question.isVisible()); // Exit hides every window
        QVERIFY(calculator.form->isVisible());
    }

private:
    // Shared by all tests of the class and removed together with the test object.
    QTemporaryDir folder;
};

QTEST_MAIN(TestExitProgram)
#include "test_exitprogram.moc"
