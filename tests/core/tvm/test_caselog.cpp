// The case log: the lines of a case, the new-result rule, appending, and its failures.

#include "core/tvm/caselog.h"
#include "support/files.h"
#include "support/privileges.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

ShownResult TypicalLoan()
{
    return {{"10,000.00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", "277.06"}, false};
}

using test::Contents;

// The description of the failure of recording `now`, or "no failure".
template <typename Failure = std::runtime_error>
std::string FailureOf(const std::string& log, std::int16_t& count, const ShownResult& now, const ShownResult& last)
{
    try {
        RecordCase(log, count, now, last);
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
        QCOMPARE(CaseLines(number, result), expected);
    }

    void new_result_rule_data()
    {
        QTest::addColumn<int>("caseCount");
        QTest::addColumn<ShownResult>("now");
        QTest::addColumn<bool>("isNew");
        const ShownResult same = TypicalLoan();
        QTest::newRow("same texts and timing") << 3 << same << false;
        QTest::newRow("first case, same as the empty start") << 0 << same << true;
        QTest::newRow("Begin instead of End, texts the same") << 3 << ShownResult{same.texts, true} << true;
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
            changed.texts.*field += "1";
            QTest::addRow("%s changed", name) << 3 << changed << true;
        }
    }
    void new_result_rule()
    {
        QFETCH(int, caseCount);
        QFETCH(ShownResult, now);
        QFETCH(bool, isNew);
        QCOMPARE(IsNewResult(static_cast<std::int16_t>(caseCount), now, TypicalLoan()), isNew);
    }

    void new_results_are_appended_as_numbered_cases()
    {
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV4711.tmp").toStdString();
        std::int16_t count = 0;
        const ShownResult loan = TypicalLoan();
        const ShownResult begin{loan.texts, true};

        QVERIFY(RecordCase(log, count, loan, ShownResult{}));
        QVERIFY(!RecordCase(log, count, loan, loan)); // the same result again: no case
        QVERIFY(RecordCase(log, count, begin, loan));
        QCOMPARE(count, std::int16_t(2));
        QCOMPARE(Contents(log), CaseLines(1, loan) + CaseLines(2, begin));

        struct stat status {};
        QCOMPARE(::stat(log.c_str(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));

        // A disabled log records nothing and gives out no number.
        for (const std::string& disabled : {std::string(), std::string("   ")}) {
            std::int16_t none = 0;
            QVERIFY(!RecordCase(disabled, none, loan, ShownResult{}));
            QCOMPARE(none, std::int16_t(0));
        }
    }

    void a_planted_entry_is_never_written_through()
    {
        QTemporaryDir dir;
        const std::string outside = dir.filePath("outside.txt").toStdString();
        std::ofstream(outside) << "keep";
        const std::string nowhere = dir.filePath("nowhere.txt").toStdString();

        struct Planted {
            const char* name;
            std::function<void(const std::string&)> plant;
            const char* description; // what the failure says after the path
        };
        const Planted cases[] = {
            {"link to a file", [&](const std::string& at) { fs::create_symlink(outside, at); }, " is a symbolic link"},
            {"dangling link", [&](const std::string& at) { fs::create_symlink(nowhere, at); }, " is a symbolic link"},
            {"directory", [](const std::string& at) { fs::create_directory(at); }, ": Is a directory."},
            {"fifo", [](const std::string& at) { QCOMPARE(::mkfifo(at.c_str(), 0600), 0); },
             ": No such device or address."},
        };
        int n = 1000;
        for (const Planted& planted : cases) {
            const std::string log = dir.filePath(QStringLiteral("CV%1.tmp").arg(++n)).toStdString();
            planted.plant(log);
            std::int16_t count = 4;
            const std::string failure = FailureOf(log, count, TypicalLoan(), ShownResult{});
            QVERIFY2(failure.starts_with(log + planted.description), (planted.name + (": " + failure)).c_str());
            QCOMPARE(count, std::int16_t(5)); // the number is used up
        }
        QCOMPARE(Contents(outside), std::string("keep"));
        QVERIFY(!fs::exists(fs::symlink_status(nowhere)));
    }

    void a_case_cut_short_leaves_nothing_of_itself()
    {
        // The file may grow by 101 bytes only: the case's one write is cut short, as on a
        // disk with little room left, and the next write fails.
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV2500.tmp").toStdString();
        std::int16_t count = 0;
        const ShownResult loan = TypicalLoan();
        QVERIFY(RecordCase(log, count, loan, ShownResult{}));
        const std::string first = Contents(log);
        const ShownResult begin{loan.texts, true};
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = first.size() + 101;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string failure = FailureOf(log, count, begin, loan);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(failure, log + ": File too large.");
        QCOMPARE(Contents(log), first);

        // The next case follows the last whole one, with the next number.
        QVERIFY(RecordCase(log, count, begin, loan));
        QCOMPARE(Contents(log), first + CaseLines(3, begin));
    }

    void a_folder_without_write_access_fails_every_case()
    {
        if (!test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        QTemporaryDir dir;
        fs::permissions(dir.path().toStdString(), fs::perms::owner_write, fs::perm_options::remove);
        const std::string log = dir.filePath("CV2000.tmp").toStdString();
        std::int16_t count = 0;
        for (std::int16_t expected = 1; expected <= 3; ++expected) {
            QCOMPARE(FailureOf(log, count, TypicalLoan(), ShownResult{}), log + ": Permission denied.");
            QCOMPARE(count, expected);
        }
        QVERIFY(!fs::exists(log));
        fs::permissions(dir.path().toStdString(), fs::perms::owner_write, fs::perm_options::add);
    }

    void the_counter_stops_at_32767()
    {
        QTemporaryDir dir;
        const std::string log = dir.filePath("CV3000.tmp").toStdString();
        std::int16_t count = 32766;
        const ShownResult loan = TypicalLoan();
        QVERIFY(RecordCase(log, count, loan, ShownResult{}));
        QCOMPARE(count, std::int16_t(32767));
        const std::string written = Contents(log);
        QVERIFY(written.starts_with(" \r\nCase  32767 \r\n"));

        for (int again = 0; again < 2; ++again) {
            QCOMPARE(FailureOf<std::overflow_error>(log, count, ShownResult{loan.texts, true}, loan),
                     std::string("Overflow: the case log cannot number more than 32767 cases in one run."));
            QCOMPARE(count, std::int16_t(32767));
        }
        QVERIFY(!RecordCase(log, count, loan, loan)); // a result that is not new still passes
        QCOMPARE(Contents(log), written);
    }
};

QTEST_GUILESS_MAIN(TestCaseLog)
#include "test_caselog.moc"
