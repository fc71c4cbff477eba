// The case log: the lines of a case, the new-result rule, appending, names taken by others,
// and its failures.

#include "core/program/shutdown.h"
#include "core/tvm/caselog.h"
#include "support/files.h"
#include "support/privileges.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// The initializer runs with static initialization, ahead of the test main. Its value is not read;
// the call matters, because root may write into a folder that denies writing, and the test for
// such a folder would then see no failure.
[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

ShownResult TypicalLoan()
{
    // The texts stand in the order of ResultTexts: PV, FV, PMT, Periods, Peryr, InterestRate,
    // TotalInterest. The flag after them is the timing, false for End and true for Begin.
    return {{"10,000.00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", "277.06"}, false};
}

using test::Contents;

// A run whose case log is named `log`, `count` case numbers given out.
AppGlobals LogAt(const std::string& log, std::int16_t count = 0)
{
    // Sets the name and the counter but makes no file; the log comes into being with the first
    // case that RecordCase writes.
    AppGlobals run;
    run.CaseFilePath = log;
    run.CaseCount = count;
    return run;
}

// Every further name the run draws comes from the draw r.
void RedrawsAlways(AppGlobals& run, float r)
{
    // The lambda holds its own copy of r, so it stays valid after this function returns. In the
    // tests below a draw of 0.25 leads to CV3250.tmp and one of 0.75 to CV7750.tmp, in the folder
    // of the first name.
    run.RedrawCaseLog = [r] { return r; };
}

// The description of the failure of recording `now`, or "no failure".
template <typename Failure = std::runtime_error>
std::string FailureOf(AppGlobals& run, const ShownResult& now, const ShownResult& last)
{
    // The result of RecordCase is dropped, so "no failure" covers a recorded case as well as one
    // that was not new. An exception of another type than Failure passes through and fails the
    // test; naming std::overflow_error is thus stricter than the default, its base class.
    try {
        RecordCase(run, now, last);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

} // namespace

Q_DECLARE_METATYPE(ShownResult)
Q_DECLARE_METATYPE(std::string)

class TestCaseLog : public QObject {
    Q_OBJECT
private slots:
    void case_lines_byte_for_byte_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<ShownResult>("result");
        QTest::addColumn<std::string>("expected");
        // A case opens with a line of one blank, and its number has two blanks before it and one
        // after. Lines end in CR LF, whatever the platform. The rate text carries its own percent
        // sign.
        QTest::newRow("case 1 of the typical loan") << 1 << TypicalLoan()
                                                    << std::string(" \r\n"
                                                                   "Case  1 \r\n"
                                                                   "Present Value:    10,000.00\r\n"
                                                                   "Future Value:     0.00\r\n"
                                                                   "Payment/Deposit:  -1,027.71\r\n"
                                                                   "Periods:          10.00\r\n"
                                                                   "Periods/Year:     12.00\r\n"
                                                                   "Interest Rate:    6.000%\r\n"
                                                                   "Payment/Deposit Timing: End\r\n"
                                                                   "Total Interest Compounded: 277.06\r\n");
        QTest::newRow("case 12, Begin")
            << 12 << ShownResult{{"0.00", "1,233.00", "100.00", "12.00", "12.00", "5.000%", "33.00"}, true}
            << std::string(" \r\n"
                           "Case  12 \r\n"
                           "Present Value:    0.00\r\n"
                           "Future Value:     1,233.00\r\n"
                           "Payment/Deposit:  100.00\r\n"
                           "Periods:          12.00\r\n"
                           "Periods/Year:     12.00\r\n"
                           "Interest Rate:    5.000%\r\n"
                           "Payment/Deposit Timing: Begin\r\n"
                           "Total Interest Compounded: 33.00\r\n");
    }
    void case_lines_byte_for_byte()
    {
        QFETCH(int, number);
        QFETCH(ShownResult, result);
        QFETCH(std::string, expected);
        // Compared as whole strings, so a lost blank or line end fails too.
        QCOMPARE(CaseLines(number, result), expected);
    }

    void new_result_rule_data()
    {
        QTest::addColumn<int>("caseCount");
        QTest::addColumn<ShownResult>("now");
        QTest::addColumn<bool>("isNew");
        const ShownResult same = TypicalLoan();
        QTest::newRow("same texts and timing") << 3 << same << false;
        // With no case numbered yet a result is new even if it equals the last one; otherwise a
        // first result that matches the starting texts would not be logged.
        QTest::newRow("first case, same as the empty start") << 0 << same << true;
        QTest::newRow("Begin instead of End, texts the same") << 3 << ShownResult{same.texts, true} << true;
        // Pointers to members let one loop change one text at a time, so a field left out of the
        // comparison makes exactly its own row fail.
        const std::pair<const char*, std::string ResultTexts::*> fields[] = {
            {"Present Value", &ResultTexts::PV},
            {"Future Value", &ResultTexts::FV},
            {"Payment/Deposit", &ResultTexts::PMT},
            {"Periods", &ResultTexts::Periods},
            {"Periods/Year", &ResultTexts::Peryr},
            {"Interest Rate", &ResultTexts::InterestRate},
            {"Total Interest", &ResultTexts::TotalInterest}};
        for (const auto& [name, field] : fields) {
            ShownResult changed = same;
            // Appending a digit changes the text whatever it holds. The rule compares what is
            // shown, so even "6.000%1", which is no number, counts as a change.
            changed.texts.*field += "1";
            QTest::addRow("%s changed", name) << 3 << changed << true;
        }
    }
    void new_result_rule()
    {
        QFETCH(int, caseCount);
        QFETCH(ShownResult, now);
        QFETCH(bool, isNew);
        // The last result is the typical loan in every row; the table varies the counter and the
        // new result. The counter travels as int and is narrowed to the type of CaseCount.
        QCOMPARE(IsNewResult(static_cast<std::int16_t>(caseCount), now, TypicalLoan()), isNew);
    }

    void new_results_are_appended_as_numbered_cases()
    {
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV4711.tmp").toStdString();
        AppGlobals run = LogAt(log);
        const ShownResult loan = TypicalLoan();
        const ShownResult begin{loan.texts, true};

        // An empty ShownResult stands for a run that has shown no result before.
        QVERIFY(RecordCase(run, loan, ShownResult{}));
        QVERIFY(!RecordCase(run, loan, loan)); // the same result again: no case
        QVERIFY(RecordCase(run, begin, loan));
        QCOMPARE(run.CaseCount, std::int16_t(2));
        QCOMPARE(run.CaseFilePath, log);
        // The repeated loan in between used up no number: the Begin case is number 2 and follows
        // the first directly.
        QCOMPARE(Contents(log), CaseLines(1, loan) + CaseLines(2, begin));
        QVERIFY(IsOwnCaseLog(run));

        // The word struct is needed because the function stat has the same name as the type.
        struct stat status {};
        QCOMPARE(::stat(log.c_str(), &status), 0);
        // The mask drops the file type bits. What remains must be read and write for the owner and
        // nothing for others, since the log holds the user's figures.
        QCOMPARE(status.st_mode & 0777, mode_t(0600));

        // A disabled log records nothing and gives out no number.
        for (const std::string& disabled : {std::string(), std::string("   ")}) {
            // Both an empty name and one of blanks alone switch the log off. The loan would count
            // as new here, so false can come only from the disabled log.
            AppGlobals none = LogAt(disabled);
            QVERIFY(!RecordCase(none, loan, ShownResult{}));
            QCOMPARE(none.CaseCount, std::int16_t(0));
        }
    }

    void a_taken_name_is_left_alone_and_another_drawn_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("afterFirstCase"); // planted once the run's own log was gone
        // Five kinds of object at two moments make ten rows.
        for (const bool after : {false, true}) {
            const char* when = after ? "in place of the run's log" : "before the first case";
            for (const char* planted : {"file", "link to a file", "dangling link", "directory", "fifo"})
                QTest::addRow("%s %s", planted, when) << planted << after;
        }
    }
    void a_taken_name_is_left_alone_and_another_drawn()
    {
        QFETCH(QString, planted);
        QFETCH(bool, afterFirstCase);
        QTemporaryDir dir;
        const std::string outside = dir.filePath("outside.txt").toStdString();
        std::ofstream(outside) << "keep";
        const std::string nowhere = dir.filePath("nowhere.txt").toStdString();
        const std::string taken = dir.filePath("CV5500.tmp").toStdString();
        const ShownResult loan = TypicalLoan();
        AppGlobals run = LogAt(taken);
        RedrawsAlways(run, 0.25F);
        // The run first makes its own log and then loses it. The planted object now stands under a
        // name the run has used itself, so remembering the name is no proof of ownership.
        if (afterFirstCase) {
            QVERIFY(RecordCase(run, loan, ShownResult{}));
            fs::remove(taken);
        }

        // The links test that nothing is written through them: one leads to a file with content,
        // the other to a path that does not exist. The fifo would make a plain open for writing
        // wait for a reader, and the test would hang.
        if (planted == "file")
            std::ofstream(taken) << "another run's cases";
        else if (planted == "link to a file")
            fs::create_symlink(outside, taken);
        else if (planted == "dangling link")
            fs::create_symlink(nowhere, taken);
        else if (planted == "directory")
            fs::create_directory(taken);
        else
            QCOMPARE(::mkfifo(taken.c_str(), 0600), 0);
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // target, or nothing found for the dangling link.
        const fs::file_type type = fs::symlink_status(taken).type();

        // Differs from the loan in timing alone, which makes it new in both variants.
        const ShownResult begin{loan.texts, true};
        QVERIFY(RecordCase(run, begin, loan));
        const std::string drawn = dir.filePath("CV3250.tmp").toStdString();
        QCOMPARE(run.CaseFilePath, drawn);
        // Numbers belong to the run and not to the file. After an earlier case the new log starts
        // with case 2, and case 1 is not written again.
        QCOMPARE(Contents(drawn), CaseLines(afterFirstCase ? 2 : 1, begin));
        QVERIFY(IsOwnCaseLog(run));
        QCOMPARE(fs::symlink_status(taken).type(), type);
        if (planted == "file")
            QCOMPARE(Contents(taken), std::string("another run's cases"));
        // Still "keep": the link in the way was not followed for writing.
        QCOMPARE(Contents(outside), std::string("keep"));
        // Creating a file through the dangling link would have made this path appear.
        QVERIFY(!fs::exists(fs::symlink_status(nowhere)));
    }

    void two_runs_that_drew_one_name_keep_a_log_each()
    {
        // Two copies of the program drew CV5500.tmp at start-up, before either had a case.
        QTemporaryDir dir;
        const std::string drawn = dir.filePath("CV5500.tmp").toStdString();
        const std::string redrawn = dir.filePath("CV3250.tmp").toStdString();
        AppGlobals first = LogAt(drawn);
        AppGlobals second = LogAt(drawn);
        // The two runs get different draws, so the name each ends up with tells which of them had
        // to give way.
        RedrawsAlways(first, 0.75F);
        RedrawsAlways(second, 0.25F);
        const ShownResult loan = TypicalLoan();
        const ShownResult begin{loan.texts, true};

        // The first run creates CV5500.tmp here. The second finds it taken one line later and
        // moves to CV3250.tmp, although both started with the same name.
        QVERIFY(RecordCase(first, loan, ShownResult{}));
        QVERIFY(RecordCase(second, begin, ShownResult{}));
        // Later cases go to the log each run already has, with no further draw, and each run
        // counts for itself.
        QVERIFY(RecordCase(first, begin, loan));
        QVERIFY(RecordCase(second, loan, begin));
        QCOMPARE(first.CaseFilePath, drawn);
        QCOMPARE(second.CaseFilePath, redrawn);
        QCOMPARE(Contents(drawn), CaseLines(1, loan) + CaseLines(2, begin));
        QCOMPARE(Contents(redrawn), CaseLines(1, begin) + CaseLines(2, loan));

        // The second ends first: only its own log goes.
        DeleteCaseLogAtExit(second);
        QVERIFY(!fs::exists(redrawn));
        QCOMPARE(Contents(drawn), CaseLines(1, loan) + CaseLines(2, begin));

        // A third run takes the name once the first one's log was deleted by hand: the first
        // writes elsewhere, does not show it as its log, and leaves it at its end.
        fs::remove(drawn);
        AppGlobals third = LogAt(drawn);
        QVERIFY(RecordCase(third, loan, ShownResult{}));
        // The name is still the first run's and a file stands there, but the third run made it.
        // Ownership therefore has to rest on more than the path.
        QVERIFY(!IsOwnCaseLog(first));
        QVERIFY(RecordCase(first, loan, begin));
        // The first run now uses its own draw, 0.75, and goes on with number 3.
        QCOMPARE(first.CaseFilePath, dir.filePath("CV7750.tmp").toStdString());
        QCOMPARE(Contents(first.CaseFilePath), CaseLines(3, loan));
        // Deletes the log the run moved to and leaves its former name alone, which by now holds
        // the third run's case.
        DeleteCaseLogAtExit(first);
        QVERIFY(!fs::exists(first.CaseFilePath));
        QCOMPARE(Contents(drawn), CaseLines(1, loan));
        QVERIFY(IsOwnCaseLog(third));
    }

    void a_log_gone_while_its_name_is_free_is_made_again()
    {
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV2000.tmp").toStdString();
        AppGlobals run = LogAt(log);
        const ShownResult loan = TypicalLoan();
        QVERIFY(RecordCase(run, loan, ShownResult{}));
        // Unlike in the tests above, nothing takes the place of the removed log, so the run keeps
        // its name. The new file holds case 2 alone.
        fs::remove(log);
        const ShownResult begin{loan.texts, true};
        QVERIFY(RecordCase(run, begin, loan));
        QCOMPARE(run.CaseFilePath, log);
        QCOMPARE(Contents(log), CaseLines(2, begin));
        QVERIFY(IsOwnCaseLog(run));
    }

    void no_free_name_fails_the_case()
    {
        QTemporaryDir dir;
        const std::string taken = dir.filePath("CV3250.tmp").toStdString();
        std::ofstream(taken) << "another run's cases";
        AppGlobals run = LogAt(taken, 4);
        // As the draw leads back to the same taken name, the test ends only because RecordCase
        // gives up after some tries and reports the last refusal.
        RedrawsAlways(run, 0.25F); // the same taken name every time
        QCOMPARE(FailureOf(run, TypicalLoan(), ShownResult{}), taken + ": File exists.");
        QCOMPARE(run.CaseCount, std::int16_t(5)); // the number is used up
        QCOMPARE(Contents(taken), std::string("another run's cases"));
    }

    void a_case_cut_short_leaves_nothing_of_itself()
    {
        // The file may grow by 101 bytes only: the case's one write is cut short, as on a
        // disk with little room left, and the next write fails.
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV2500.tmp").toStdString();
        AppGlobals run = LogAt(log);
        const ShownResult loan = TypicalLoan();
        QVERIFY(RecordCase(run, loan, ShownResult{}));
        const std::string first = Contents(log);
        const ShownResult begin{loan.texts, true};
        // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write fails with an error instead, and that error is what RecordCase must
        // handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Case 2 is 237 bytes long, so the limit falls inside its "Periods:" line. Only the soft
        // limit is lowered; the hard limit stays, so the process may raise the soft one again.
        small.rlim_cur = first.size() + 101;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The failure is kept and the limit restored before anything is compared, because a
        // failing QCOMPARE leaves the function at once and the small limit would stay in force for
        // the later tests.
        const std::string failure = FailureOf(run, begin, loan);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(failure, log + ": File too large.");
        // The 101 bytes that did fit must be gone again, or the next case would follow half a
        // case.
        QCOMPARE(Contents(log), first);

        // The next case follows the last whole one, with the next number.
        QVERIFY(RecordCase(run, begin, loan));
        // Number 3, since the case cut short had already used up 2.
        QCOMPARE(Contents(log), first + CaseLines(3, begin));
    }

    void a_folder_without_write_access_fails_every_case()
    {
        if (!test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        QTemporaryDir dir;
        // Creating a file needs write access to its folder, so no log can be made here.
        fs::permissions(dir.path().toStdString(), fs::perms::owner_write, fs::perm_options::remove);
        const std::string log = dir.filePath("CV2000.tmp").toStdString();
        AppGlobals run = LogAt(log);
        // The last result stays empty, so each attempt counts as new and takes a number although
        // nothing is written. The message names CV2000.tmp: a refusal is not treated as a taken
        // name.
        for (std::int16_t expected = 1; expected <= 3; ++expected) {
            QCOMPARE(FailureOf(run, TypicalLoan(), ShownResult{}), log + ": Permission denied.");
            QCOMPARE(run.CaseCount, expected);
        }
        QVERIFY(!fs::exists(log));
        fs::permissions(dir.path().toStdString(), fs::perms::owner_write, fs::perm_options::add);
    }

    void the_counter_stops_at_32767()
    {
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV3000.tmp").toStdString();
        // One below the largest std::int16_t, so the next case takes the last number there is.
        AppGlobals run = LogAt(log, 32766);
        const ShownResult loan = TypicalLoan();
        QVERIFY(RecordCase(run, loan, ShownResult{}));
        QCOMPARE(run.CaseCount, std::int16_t(32767));
        const std::string written = Contents(log);
        QVERIFY(written.starts_with(" \r\nCase  32767 \r\n"));

        // Done twice to show that a refused case leaves the counter where it is; counting on would
        // wrap a 16-bit number to a negative one.
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(FailureOf<std::overflow_error>(run, ShownResult{loan.texts, true}, loan),
                     std::string("Overflow: the case log cannot number more than 32767 cases in one run."));
            QCOMPARE(run.CaseCount, std::int16_t(32767));
        }
        // Whether the result is new is settled before the counter is looked at, so repeating a
        // calculation raises no overflow even at the limit.
        QVERIFY(!RecordCase(run, loan, loan)); // a result that is not new still passes
        QCOMPARE(Contents(log), written);
    }
};

QTEST_GUILESS_MAIN(TestCaseLog)
#include "test_caselog.moc"
