// What every long job shares: the token its wait window and the end of the program stop it
// with, and the rule of one job command at a time.

#include "core/jobs/canceltoken.h"
#include "core/jobs/jobcommand.h"

#include <QTest>

#include <optional>
#include <stdexcept>

using namespace calverdon;

class TestJobs : public QObject {
    Q_OBJECT
private slots:
    void token_answers_cancel_and_exit_data()
    {
        QTest::addColumn<QString>("steps"); // c: Cancel pressed, r: reset, x: the program ends
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("stop");
        QTest::newRow("a new token asks nothing") << "" << false << false;
        QTest::newRow("Cancel pressed twice is once") << "c c" << true << true;
        QTest::newRow("a reset drops the pending Cancel") << "c c r" << false << false;
        QTest::newRow("Cancel after a reset counts again") << "c r c" << true << true;
        QTest::newRow("the end of the program outlasts every reset") << "x r" << false << true;
        QTest::newRow("a Cancel answered while the program ends") << "c x r" << false << true;
    }
    void token_answers_cancel_and_exit()
    {
        QFETCH(QString, steps);
        QFETCH(bool, cancelled);
        QFETCH(bool, stop);
        CancelToken token;
        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "c")
                token.Cancel();
            else if (step == "r")
                token.Reset();
            else
                token.Exit();
        }
        QCOMPARE(token.Cancelled(), cancelled);
        QCOMPARE(token.StopRequested(), stop);
        QCOMPARE(token.Exiting(), steps.contains('x'));
    }

    void exit_reaches_every_job_still_running()
    {
        // A job, a second one started from its event runs, and one that has ended already.
        CancelToken outer;
        outer.Cancel();
        outer.Reset();
        const CancelToken inner;
        {
            const CancelToken ended;
        }

        ExitRunningJobs();
        QVERIFY(outer.StopRequested());
        QVERIFY(inner.StopRequested());
        QVERIFY(!inner.Cancelled()); // an exit is not a Cancel to answer
    }

    void a_second_job_command_is_busy_until_the_first_ends()
    {
        int runs = 0;
        std::optional<Message> inner;
        const std::optional<Message> outer = RunJobCommand([&]() -> std::optional<Message> {
            ++runs;
            inner = RunJobCommand([&]() -> std::optional<Message> {
                ++runs;
                return std::nullopt;
            });
            return WarningMessage("Error printing file.", "Error!");
        });
        QCOMPARE(runs, 1);
        QVERIFY(inner);
        QCOMPARE(*inner, WarningMessage("Printing in progress.  Please try again when finished.", "BUSY"));
        QCOMPARE(outer->text, std::string("Error printing file.")); // the job's own message comes back
        QVERIFY(!JobCommandRunning());

        // A job that throws still ends the command.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RunJobCommand([]() -> std::optional<Message> {
                                     throw std::runtime_error("out of memory");
                                 }));
        QVERIFY(!JobCommandRunning());
        QVERIFY(!RunJobCommand([] { return std::optional<Message>(); }));
    }
};

QTEST_GUILESS_MAIN(TestJobs)
#include "test_jobs.moc"
