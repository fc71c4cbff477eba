// The clipboard's text of the Detail window's rows: the rows selected put in order, and a
// long copy with its wait window and Cancel.

#include "core/jobs/canceltoken.h"
#include "core/schedule/clipboardtext.h"
#include "support/recording_printer.h"

#include <QTest>

#include <algorithm>

using namespace calverdon;

namespace {

// `count` monthly periods of a balance that earns little and is paid down slowly.
ScheduleRows Rows(long long count)
{
    ScheduleTerms terms{100000, 0, -0.05, 0.001, static_cast<double>(count), 12, false, 1};
    ScheduleRows rows;
    BuildScheduleRows(terms, count, NumberLocale{}, rows);
    return rows;
}

std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// "first+count first+count ...".
std::vector<RowSpan> Spans(const QString& text)
{
    std::vector<RowSpan> spans;
    for (const QString& span : text.split(' ', Qt::SkipEmptyParts))
        spans.push_back({span.section('+', 0, 0).toULongLong(), span.section('+', 1, 1).toULongLong()});
    return spans;
}

} // namespace

class TestClipboardText : public QObject {
    Q_OBJECT
private slots:
    void selected_rows_are_put_in_order_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("merged");
        QTest::newRow("one row") << "4+1"
                                 << "4+1";
        QTest::newRow("rows picked from the end back") << "9+1 2+1 5+1"
                                                       << "2+1 5+1 9+1";
        QTest::newRow("a range and a row inside it") << "2+5 4+1"
                                                     << "2+5";
        QTest::newRow("ranges that overlap") << "2+4 5+3"
                                             << "2+6";
        QTest::newRow("ranges that touch become one") << "2+3 5+2"
                                                      << "2+5";
        QTest::newRow("an empty range is no row") << "3+0 7+1"
                                                  << "7+1";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void selected_rows_are_put_in_order()
    {
        QFETCH(QString, selected);
        QFETCH(QString, merged);
        QCOMPARE(MergeRowSpans(Spans(selected)), Spans(merged));
    }

    void a_short_copy_needs_no_wait_window()
    {
        const ScheduleRows rows = Rows(1000);
        const ScheduleTable table(rows);
        QVERIFY(!CopyShowsWait(table, {}));
        QCOMPARE(Lines(RowsText(table, {})), std::size_t(1001)); // the header and every row
    }

    void a_long_copy_shows_the_wait_window_and_can_be_cancelled_data()
    {
        QTest::addColumn<int>("cancelAt"); // the run of events at which Cancel is pressed; 0: never
        QTest::addColumn<bool>("exit"); // Exit instead of Cancel
        QTest::newRow("copied to the end") << 0 << false;
        QTest::newRow("Cancel while the rows are put together") << 3 << false;
        QTest::newRow("Cancel as soon as the window shows") << 1 << false;
        QTest::newRow("Exit while the rows are put together") << 3 << true;
    }
    void a_long_copy_shows_the_wait_window_and_can_be_cancelled()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, exit);
        const ScheduleRows rows = Rows(150000);
        const ScheduleTable table(rows);
        // A selection of more than kCopyWaitRows rows, in two spans.
        const std::vector<RowSpan> spans = {{0, 60000}, {80000, 70000}};
        QVERIFY(CopyShowsWait(table, spans));
        std::vector<std::string> journal;
        test::RecordingJobWait wait(journal);
        wait.onEvents = [&](int run) {
            if (run == cancelAt && exit)
                ExitRunningJobs(); // as the end of the program tells every job
            else if (run == cancelAt)
                wait.token.Cancel();
        };

        const std::optional<std::string> text = CopyRowsText(table, spans, wait);

        QCOMPARE(test::Q(journal, 0).mid(0, 4),
                 (QStringList{"caption Please Wait", "label Copying Rows....", "show", "events"}));
        QCOMPARE(journal.back(), std::string("close"));
        QVERIFY(!wait.shown);
        QVERIFY(!wait.token.Cancelled());
        if (cancelAt == 0) {
            QVERIFY(text);
            QCOMPARE(Lines(*text), std::size_t(1 + 130000));
            // Events run every kCopyStepRows rows: the window answers throughout.
            QCOMPARE(wait.eventRuns, 1 + 130000 / int(kCopyStepRows));
            // The rows of both spans, in order, and none between them.
            QVERIFY(text->find("\n60000\t") != std::string::npos);
            QVERIFY(text->find("\n60001\t") == std::string::npos);
            QVERIFY(text->find("\n60000\t") < text->find("\n80001\t"));
            QVERIFY(text->substr(text->rfind('\n', text->size() - 2) + 1).starts_with("150000\t"));
        } else {
            QVERIFY(!text);
            // Looked at after every kCopyStepRows rows: a Cancel while the window first shows
            // is seen at the first look.
            QCOMPARE(wait.eventRuns, std::max(cancelAt, 2));
        }
    }
};

QTEST_GUILESS_MAIN(TestClipboardText)
#include "test_clipboardtext.moc"
