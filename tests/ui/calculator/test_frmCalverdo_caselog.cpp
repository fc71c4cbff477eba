// The calculator window with its case log, Review Cases and the Help menu.

#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "core/tvm/caselog.h"
#include "support/calculator_window.h"
#include "support/files.h"
#include "support/privileges.h"
#include "support/recorders.h"
#include "ui/about/frmAbout.h"
#include "ui/app/application.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/documents/frmFileView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// Runs during static initialisation, before main and any test. Root may write to a folder whatever
// its permissions say, so the test of a folder without write access needs an ordinary user.
// Nothing reads the value; the variable exists for the call.
[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

using test::Contents;

// The result of solveLoanPayment as the boxes show it, in the order of the entries with the total
// interest last. The flag is the timing: false for End, true for Begin.
const ShownResult kLoan{{"10,000.00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", "277.06"}, false};

struct Window : test::CalculatorWindow {
    void solveLoanPayment() const { solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT"); }
    void timing(bool begin) const
    {
        QTest::mouseClick(get(begin ? "optBeginEnd(0)" : "optBeginEnd(1)"), Qt::LeftButton);
    }
    bool detail() const { return detailEnabled(); }
    bool reviewCases() const { return button("cmdReviewCases")->isEnabled(); }
    QAction* menuItem(const char* name) const { return get<QAction>(name); }
};

// Needs an open viewer, since the pointer is used unchecked. The text comes back with plain \n
// line ends, so a file holding "GUIDE\r\n" reads as "GUIDE\n".
QString ViewerText()
{
    return OpenFileView()->findChild<QPlainTextEdit*>(QStringLiteral("txtView"))->toPlainText();
}

} // namespace

// Checks what solving a case writes to the log file, and what Review Cases and the Help menu then
// open. Before each test, init makes a new folder and points the globals into it, so every test
// starts with no log and no cases; cleanup closes the windows left open and removes the folder.
// Tests change the globals directly to reach rare states, such as a disabled log or the last case
// number.
class TestCalculatorCaseLog : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    // The log's path as first drawn for the test. It is a copy, so it still names the old file
    // after the program has moved its log to another name.
    std::string log;

private slots:
    void initTestCase() { SetUpApplication(); }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // A fixed draw in place of a random one decides the log's name. The globals have to be set
        // before a test builds its window.
        InitGlobals(folder->path().toStdString(), 0.5F);
        log = Globals().CaseFilePath;
    }

    void cleanup()
    {
        // The viewer and the About window are not owned by a test's local window, so they would
        // stay open into the next test. Deleting null is harmless when neither was opened.
        delete OpenFileView();
        delete OpenAboutWindow();
        if (folder)
            fs::permissions(folder->path().toStdString(), fs::perms::owner_all, fs::perm_options::add);
        // Deleting the QTemporaryDir removes the folder with its files. That needs write access to
        // the folder, so the permission taken away by one of the tests must be given back first.
        folder.reset();
    }

    void every_new_result_is_a_numbered_case()
    {
        Window w;
        test::MessageRecorder recorder;
        QVERIFY(!w.reviewCases());
        w.solveLoanPayment();
        QCOMPARE(Globals().CaseCount, std::int16_t(1));
        QVERIFY(w.reviewCases());
        QVERIFY(w.detail());

        // Solving again gives the same seven texts and the same timing, so no case is added, yet
        // Detail stays available.
        w.button("cmdPMT")->click(); // the same result again
        QCOMPARE(Globals().CaseCount, std::int16_t(1));
        QVERIFY(w.detail());

        w.timing(true); // only the timing differs
        w.button("cmdPMT")->click();
        QCOMPARE(Globals().CaseCount, std::int16_t(2));
        // Paying at the beginning of the period divides the payment by 1.005: 1,027.7057 becomes
        // 1,022.5928. Ten of those less 10,000 give the total interest of 225.93.
        const ShownResult begin{{"10,000.00", "0.00", "-1,022.59", "10.00", "12.00", "6.000%", "225.93"}, true};

        // The loan of case 1 again: new against the last result, which was case 2.
        w.timing(false);
        w.solveLoanPayment();
        QCOMPARE(Globals().CaseCount, std::int16_t(3));
        QVERIFY(recorder.messages.empty());
        QCOMPARE(Contents(log), CaseLines(1, kLoan) + CaseLines(2, begin) + CaseLines(3, kLoan));
    }

    void a_disabled_log_records_nothing()
    {
        // An empty path switches the log off. Results and Detail go on working, without a message,
        // a case number or a file.
        Globals().CaseFilePath.clear();
        Window w;
        test::MessageRecorder recorder;
        w.solveLoanPayment();
        QVERIFY(recorder.messages.empty());
        QVERIFY(w.detail());
        QVERIFY(!w.reviewCases());
        QCOMPARE(Globals().CaseCount, std::int16_t(0));
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    void review_cases_shows_the_log_as_it_was()
    {
        std::ofstream(Globals().UserGuidePath) << "GUIDE\r\n";
        Window w;
        w.solveLoanPayment();
        w.button("cmdReviewCases")->click();
        QVERIFY(OpenFileView() != nullptr);
        QCOMPARE(OpenFileView()->windowTitle(), QString("Review Cases"));
        QCOMPARE(OpenFileView()->CurrentFilePath(), log);
        QVERIFY(ViewerText().contains("Case  1 "));

        w.timing(true);
        w.button("cmdPMT")->click();
        QCOMPARE(Globals().CaseCount, std::int16_t(2));
        QVERIFY(!ViewerText().contains("Case  2 ")); // a snapshot

        w.menuItem("mnuUserGuide")->trigger();
        QCOMPARE(OpenFileView()->windowTitle(), QString("Documentation"));
        // There is one viewer: the guide replaces the log in it, and pressing Review Cases again
        // reads the file anew, which is how case 2 comes into view.
        QCOMPARE(ViewerText(), QString("GUIDE\n"));
        w.button("cmdReviewCases")->click();
        QCOMPARE(OpenFileView()->windowTitle(), QString("Review Cases"));
        QVERIFY(ViewerText().contains("Case  2 "));
    }

    void a_folder_without_write_access_fails_every_case()
    {
        if (!test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        // Creating a file needs write access to its folder, so the log cannot even be started.
        fs::permissions(folder->path().toStdString(), fs::perms::owner_write, fs::perm_options::remove);

        Window w;
        test::MessageRecorder recorder;
        const Message failure = WarningMessage("Error formatting results. " + log + ": Permission denied.", "Error!");
        for (std::int16_t attempt = 1; attempt <= 2; ++attempt) {
            w.solveLoanPayment(); // the same result fails again: the last result did not advance
            QCOMPARE(recorder.messages.size(), std::size_t(attempt));
            QCOMPARE(recorder.messages.back(), failure);
            // Each failed attempt uses up a number although nothing was written, so the count
            // alone does not tell whether there is a log to review.
            QCOMPARE(Globals().CaseCount, attempt);
            QVERIFY(!w.detail());
            QVERIFY(!w.reviewCases());
            QCOMPARE(w.get<QLineEdit>("txtPMT")->text(), QString("-1,027.71")); // the boxes were filled
        }
    }

    void a_name_taken_since_start_up_gives_the_log_another_data()
    {
        QTest::addColumn<bool>("link"); // a link to a file of the user's, else another run's log
        QTest::newRow("another copy of the program logs there") << false;
        QTest::newRow("a link planted at the name") << true;
    }
    void a_name_taken_since_start_up_gives_the_log_another()
    {
        QFETCH(bool, link);
        const std::string outside = folder->filePath("outside.txt").toStdString();
        std::ofstream(outside) << "keep";
        if (link)
            fs::create_symlink(outside, log);
        else
            std::ofstream(log) << " \r\nCase  1 \r\nPresent Value:    5.00\r\n";
        // Reading follows a link, so this is either the other run's log or the text of the outside
        // file. It is compared again after solving and after the clean-up at exit.
        const std::string taken = Contents(log);
        // Stands in for the random draw made when the name is taken, so that the new name,
        // CV3250.tmp, is known in advance.
        Globals().RedrawCaseLog = [] { return 0.25F; };

        Window w;
        test::MessageRecorder recorder;
        w.solveLoanPayment();
        QVERIFY(recorder.messages.empty());
        const std::string own = folder->filePath("CV3250.tmp").toStdString();
        QCOMPARE(Globals().CaseFilePath, own);
        QCOMPARE(Contents(own), CaseLines(1, kLoan));
        QCOMPARE(Contents(log), taken);
        // Contents alone would not notice a link replaced by a plain file with the same text.
        QCOMPARE(fs::is_symlink(log), link);
        QCOMPARE(Contents(outside), std::string("keep"));

        w.button("cmdReviewCases")->click();
        QCOMPARE(OpenFileView()->CurrentFilePath(), own);
        QVERIFY(ViewerText().contains("Present Value:    10,000.00"));

        // At its end the run removes its own log only.
        RemoveRunFilesAtExit();
        QVERIFY(!fs::exists(own));
        QCOMPARE(Contents(log), taken);
    }

    void review_cases_never_shows_another_runs_log()
    {
        Window w;
        test::MessageRecorder recorder;
        w.solveLoanPayment();
        // The log deleted by hand, and another copy of the program drew the same name since.
        fs::remove(log);
        std::ofstream(log) << " \r\nCase  1 \r\nPresent Value:    5.00\r\n";
        // A file does exist at the log's path, so a mere check for existence would open it. The
        // window must tell that it is not the file this run wrote, and report it as not found.
        w.button("cmdReviewCases")->click();
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0].title, std::string("File not found!"));
        QVERIFY(recorder.LastText().starts_with(log + " file not found! "));
        QVERIFY(OpenFileView() == nullptr);
    }

    void the_case_numbers_end_at_32767()
    {
        // One below the largest 16-bit count, so the first case takes the last number and the
        // second has none left.
        Globals().CaseCount = 32766;
        Window w;
        test::MessageRecorder recorder;
        w.solveLoanPayment();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(Globals().CaseCount, std::int16_t(32767));
        QVERIFY(w.detail());
        const std::string written = Contents(log);
        QVERIFY(written.starts_with(" \r\nCase  32767 \r\n"));

        w.timing(true);
        w.button("cmdPMT")->click();
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0],
                 WarningMessage("Error formatting results. Overflow: the case log cannot number more than 32767 "
                                "cases in one run.",
                                "Error!"));
        QCOMPARE(Globals().CaseCount, std::int16_t(32767));
        QVERIFY(!w.detail());
        QCOMPARE(Contents(log), written);

        // The last result shown to the end is still case 32767: showing it again is not new.
        w.timing(false);
        // After the refused Begin result, the loan still equals the last one recorded. It needs no
        // new number, so it succeeds even with the numbers used up.
        w.button("cmdPMT")->click();
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QVERIFY(w.detail());
    }

    void help_menu_opens_the_guide_and_the_about_window()
    {
        Window w;
        test::MessageRecorder recorder;
        w.menuItem("mnuUserGuide")->trigger();
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0].title, std::string("File not found!"));
        QVERIFY(recorder.LastText().starts_with(Globals().UserGuidePath + " file not found! "));
        QVERIFY(OpenFileView() == nullptr);

        std::ofstream(Globals().UserGuidePath) << "GUIDE\r\n";
        w.menuItem("mnuUserGuide")->trigger();
        QVERIFY(OpenFileView() != nullptr);
        QCOMPARE(OpenFileView()->windowTitle(), QString("Documentation"));
        QCOMPARE(OpenFileView()->CurrentFilePath(), Globals().UserGuidePath);

        w.menuItem("mnuAbout")->trigger();
        frmAbout* about = OpenAboutWindow();
        QVERIFY(about != nullptr && about->isVisible());
        // Choosing About again must bring back the window already open, not create a second one.
        w.menuItem("mnuAbout")->trigger();
        QCOMPARE(OpenAboutWindow(), about);
        QVERIFY(w.form->isEnabled()); // modeless
    }
};

QTEST_MAIN(TestCalculatorCaseLog)
#include "test_frmCalverdo_caselog.moc"
