// The clipboard's text of the Detail window's rows: the rows selected put in order, and a
// long copy with its wait window and Cancel.

#include "core/jobs/canceltoken.h"
#include "core/schedule/clipboardtext.h"
#include "support/printing/recording_printer.h"

#include <QTest>

#include <algorithm>
#include <array>

using namespace calverdon;

namespace {

// `count` monthly periods of a balance that earns little and is paid down slowly.
ScheduleRows Rows(long long count)
{
    // `count` goes in twice, as a number within the terms and as the count of rows to build; the
    // two have to agree.
    ScheduleTerms terms{100000, 0, -0.05, 0.001, static_cast<double>(count), 12, false, 1};
    ScheduleRows rows;
    BuildScheduleRows(terms, count, NumberLocale{}, rows);
    return rows;
}

std::size_t Lines(const std::string& text)
{
    // Counts line ends, not lines. A header and n rows give n + 1 only because the last row ends
    // in a newline too.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// "first+count first+count ...".
std::vector<RowSpan> Spans(const QString& text)
{
    // "2+5 4+1" becomes {2, 5} and {4, 1}: first row, counted from 0, and number of rows. Empty
    // parts are skipped, so an empty string gives no spans at all.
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
        // 2+5 covers rows 2 to 6. Row 4 lies inside, and merging it must not pull the end of the
        // range back to 4.
        QTest::newRow("a range and a row inside it") << "2+5 4+1"
                                                     << "2+5";
        // Rows 2 to 5 and rows 5 to 7 make rows 2 to 7, which is six rows: the shared row 5 counts
        // once.
        QTest::newRow("ranges that overlap") << "2+4 5+3"
                                             << "2+6";
        // The first range ends with row 4 and the next starts at row 5. They share no row, yet
        // they must come out as one span.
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
        // An empty list of spans stands for the whole table, not for an empty copy.
        QVERIFY(!CopyShowsWait(table, {}));
        QCOMPARE(Lines(RowsText(table, {})), std::size_t(1001)); // the header and every row
    }

    void rows_as_text_and_html_data()
    {
        QTest::addColumn<QString>("decimal"); // the locale's
        QTest::addColumn<QString>("spans");
        QTest::addColumn<QString>("text"); // the text's line of the first row copied
        QTest::addColumn<QString>("html"); // its row of the HTML table
        // The amounts can be followed by hand: 6 percent a year on 10000.00 is 50.00 for one
        // month, and 10000.00 - 1027.71 + 50.00 = 9022.29.
        QTest::newRow("English: a point")
            << "."
            << ""
            << "1\t10000.00\t-1027.71\t50.00\t9022.29\t50.00"
            << R"(<tr><td sdval="1" sdnum="1033;0;0">1</td><td sdval="10000.00" sdnum="1033;0;0.00">10000.00</td>)"
               R"(<td sdval="-1027.71" sdnum="1033;0;0.00">-1027.71</td>)";
        // Spans count from 0 and periods from 1, so 2+2 copies periods 3 and 4 and the first line
        // is period 3. In the HTML only the visible text takes the comma; sdval keeps the point.
        QTest::newRow("German: a comma, the value still in points")
            << ","
            << "2+2"
            << "3\t8039,69\t-1027,71\t40,20\t7052,18\t135,31"
            << R"(<tr><td sdval="3" sdnum="1033;0;0">3</td><td sdval="8039.69" sdnum="1033;0;0.00">8039,69</td>)";
        // U+066B takes two bytes in UTF-8, so code that allows one byte for the separator would
        // fail here. The cents shown add up to -0.05 (1022.55 - 1027.71 + 5.11), but the row says
        // -0.04 because the amounts are carried on unrounded.
        QTest::newRow("Arabic: a separator of two bytes")
            << "\u066B"
            << "9+1"
            << "10\t1022\u066B55\t-1027\u066B71\t5\u066B11\t-0\u066B04\t277\u066B06"
            << "<td sdval=\"-0.04\" sdnum=\"1033;0;0.00\">-0\u066B04</td>";
    }
    void rows_as_text_and_html()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, spans);
        QFETCH(QString, text);
        QFETCH(QString, html);
        ScheduleTerms terms{10000, 0, -1027.71, 6, 10, 12, false, 1};
        ScheduleRows rows;
        BuildScheduleRows(terms, 10, NumberLocale{}, rows);
        // Two views of the same rows: `shown` supplies the text of the cells with the locale's
        // separator, `plain` the sdval values with a point.
        const ScheduleTable shown(rows, decimal.toStdString());
        const ScheduleTable plain(rows);
        const std::vector<RowSpan> copied = Spans(spans);

        const QStringList lines = QString::fromStdString(RowsText(shown, copied)).split('\n');
        QCOMPARE(lines[0],
                 QString("Period\tPresent Value\tPayment/Deposit\tInterest This Period\tFuture Value\t"
                         "Total Interest"));
        QCOMPARE(lines[1], text);

        const QString table = QString::fromStdString(RowsHtml(shown, plain, copied));
        QVERIFY2(table.startsWith("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n"
                                  "<tr><th>Period</th><th>Present Value</th><th>Payment/Deposit</th>"
                                  "<th>Interest This Period</th><th>Future Value</th><th>Total Interest</th></tr>\n"),
                 qPrintable(table.left(300)));
        QVERIFY2(table.contains(html), qPrintable(table));
        QVERIFY(table.endsWith("</tr>\n</table>\n</body></html>\n"));
        // The header and a row per row copied, each of six cells.
        QCOMPARE(table.count("<tr>"), 1 + (copied.empty() ? 10 : int(copied.front().count)));
        // The header row uses th cells and is taken off the count. For the span 2+2 there are
        // three rows in the table and 6 * 2 = 12 td cells.
        QCOMPARE(table.count("<td "), 6 * (table.count("<tr>") - 1));
    }

    void html_headings_are_escaped()
    {
        // A table without rows is enough, as only the headings are under test. PutRow() returns
        // `out` unmoved, which means nothing was written.
        struct Named final : PlainTable {
            std::span<const std::string_view> Headings() const override { return names; }
            std::size_t RowCount() const override { return 0; }
            std::size_t RowRoom() const override { return 0; }
            char* PutRow(char* out, std::size_t, char) const override { return out; }
            std::array<std::string_view, 1> names = {"Cost & \"Fees\" <net>"};
        } table;
        // The ampersand of the source text is escaped once, and those of the entities put in for
        // the quotes and brackets are not escaped again.
        QVERIFY(RowsHtml(table, table, {}).find("<th>Cost &amp; &quot;Fees&quot; &lt;net&gt;</th>")
                != std::string::npos);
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
        // Both spans together take 60000 + 70000 = 130000 of the 150000 rows; the 20000 between
        // them must not be copied.
        const ScheduleTable table(rows);
        // A selection of more than kCopyWaitRows rows, in two spans.
        const std::vector<RowSpan> spans = {{0, 60000}, {80000, 70000}};
        QVERIFY(CopyShowsWait(table, spans));
        std::vector<std::string> journal;
        test::RecordingJobWait wait(journal);
        // Stands in for the user: the press happens while events are being run, which is when a
        // real one would arrive.
        wait.onEvents = [&](int run) {
            // Exit reaches the job through the call meant for all running jobs, Cancel through
            // this window's own token. Either way the copy has to end without text.
            if (run == cancelAt && exit)
                ExitRunningJobs(); // as the end of the program tells every job
            else if (run == cancelAt)
                wait.token.Cancel();
        };

        const std::optional<std::string> text = CopyRowsText(table, spans, wait);

        // The window is shown and events are run once before anything else is journalled, so it
        // can appear before the long work starts.
        QCOMPARE(test::Q(journal, 0).mid(0, 4),
                 (QStringList{"caption Please Wait", "label Copying Rows....", "show", "events"}));
        QCOMPARE(journal.back(), std::string("close"));
        QVERIFY(!wait.shown);
        // Holds for the cancelled rows as well: a Cancel does not linger in the token once the
        // copy has returned.
        QVERIFY(!wait.token.Cancelled());
        if (cancelAt == 0) {
            QVERIFY(text);
            QCOMPARE(Lines(*text), std::size_t(1 + 130000));
            // Events run every kCopyStepRows rows: the window answers throughout.
            QCOMPARE(wait.eventRuns, 1 + 130000 / int(kCopyStepRows));
            // The rows of both spans, in order, and none between them.
            QVERIFY(text->find("\n60000\t") != std::string::npos);
            // The first span ends with index 59999, which is period 60000; the second starts at
            // index 80000, which is period 80001.
            QVERIFY(text->find("\n60001\t") == std::string::npos);
            QVERIFY(text->find("\n60000\t") < text->find("\n80001\t"));
            // The search starts at size() - 2 to step over the newline that ends the text. It then
            // finds the newline before the last row, and the row starts one further on.
            QVERIFY(text->substr(text->rfind('\n', text->size() - 2) + 1).starts_with("150000\t"));
        } else {
            // The rows already put together are dropped; a cancelled copy never hands back part of
            // the text.
            QVERIFY(!text);
            // Looked at after every kCopyStepRows rows: a Cancel while the window first shows
            // is seen at the first look.
            QCOMPARE(wait.eventRuns, std::max(cancelAt, 2));
        }
    }
};

// Runs without a GUI application or a display, since the wait window is replaced by one that
// records its calls.
QTEST_GUILESS_MAIN(TestClipboardText)
#include "test_clipboardtext.moc"
