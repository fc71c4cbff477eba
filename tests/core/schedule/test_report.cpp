// The schedule report: its lines, the file's bytes, and its progress as it is saved.

#include "core/files/saveprogress.h"
#include "core/schedule/report.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace calverdon;

namespace {

// The rows of a schedule of `periods` periods, monthly at 6 %, paid at the end.
ScheduleRows RowsOf(double pv, double pmt, long long periods)
{
    // BeginMode is left unset here, and no step or callback goes to the build, so it runs through
    // all its periods in one go. The returned rows depend on pv, pmt and periods alone, which lets
    // the report tests pass other terms to the writer.
    ScheduleTerms terms;
    terms.PV = pv;
    terms.PMT = pmt;
    terms.InterestRate = 6;
    terms.Peryr = 12;
    ScheduleRows rows;
    BuildScheduleRows(terms, periods, NumberLocale{}, rows);
    return rows;
}

// n must not be negative: the cast would turn -1 into the largest size_t and the string
// constructor would throw.
std::string Blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Sets just the values that the report's closing lines print. PV and PMT stay unset because the
// amounts come from the rows.
ScheduleTerms ReportTerms(double peryr, double rate, bool beginMode)
{
    ScheduleTerms terms;
    terms.Peryr = peryr;
    terms.InterestRate = rate;
    terms.BeginMode = beginMode;
    return terms;
}

// The heading lines of the file, 89 characters each.
const char* const kFileHeading1 =
    "               Present      Payment/       Interest             Future          Total    ";
// The trailing blanks belong to the heading cells and move each word left of its column's right
// edge: "Value   " has 8 characters, so its field of 17 begins with 9 blanks.
const char* const kFileHeading2 =
    " Period         Value       Deposit       This Period           Value          Interest  ";

} // namespace

// Lets QTest::addColumn and QFETCH carry the terms in a QVariant. The macro has to stand at global
// scope, after the namespace is closed.
Q_DECLARE_METATYPE(ScheduleTerms)

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void report_lines_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("paper");
        QTest::addColumn<QString>("line");
        QTest::newRow("first heading line begins with 15 blanks and Present")
            << QStringList{" ", "Present  ", "Payment/  ", "Interest    ", "Future  ", "Total    "} << false
            << QString(kFileHeading1);
        QTest::newRow("second heading line")
            << QStringList{"Period", "Value   ", "Deposit   ", "This Period  ", "Value   ", "Interest  "} << false
            << QString(kFileHeading2);
        // The payment has 18 characters in a field of 14. It is neither cut nor set off by a
        // blank, so the line grows from 89 to 93 characters and the later fields move right by 4.
        QTest::newRow("a payment longer than its field pushes the line right")
            << QStringList{"1", "10,000.00", "100,000,000,000.00", "50.00", "9,022.29", "50.00"} << false
            << "      1        10,000.00100,000,000,000.00            50.00         9,022.29            50.00";
        // The paper fields are 7, 18, 16, 18, 18 and 18 characters wide, 95 together; the file's
        // are 7, 17, 14, 17, 17 and 17, together 89.
        QTest::newRow("paper widths")
            << QStringList{"10", "1,022.55", "-1,027.71", "5.11", "-0.04", "277.06"} << true
            << "     10          1,022.55       -1,027.71              5.11             -0.04            277.06";
        // The amount is 9 characters but 10 bytes. Padding by characters gives the 8 blanks
        // expected here; padding by bytes would give 7. The four empty cells become blanks over
        // their full widths, 14 + 17 * 3.
        QTest::newRow("separators of two bytes count as one character")
            << QStringList{"1", "10\u00a0000,00", "", "", "", ""} << false
            << QString("      1        10\u00a0000,00") + QString(14 + 17 * 3, ' ');
    }
    void report_lines()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, paper);
        QFETCH(QString, line);
        // Keeps the strings alive until the line is built, so that the cells in views may refer to
        // them. The loop reads kScheduleColumns cells, which is why a data row must give even its
        // empty ones.
        std::array<std::string, kScheduleColumns> texts;
        ReportCells views;
        for (std::size_t k = 0; k < kScheduleColumns; ++k) {
            texts[k] = cells[static_cast<qsizetype>(k)].toStdString();
            views[k] = texts[k];
        }
        const std::string built = ReportLine(views, paper ? kPaperWidths : kFileWidths);
        QCOMPARE(QString::fromStdString(built), line);
        // A first cell of one blank marks the first heading line, so the paper width is checked in
        // that case alone.
        if (cells[0] == " ")
            QCOMPARE(ReportLine(kHeadingLine1, kPaperWidths).size(), std::size_t{95});
    }

    void report_file_byte_for_byte_data()
    {
        QTest::addColumn<long long>("periods");
        QTest::addColumn<ScheduleTerms>("terms");
        QTest::addColumn<QByteArray>("file");
        // A line holding one blank follows the headings, and another comes before the closing
        // lines; neither is an empty line.
        const QByteArray headings = QByteArray(kFileHeading1) + "\r\n" + kFileHeading2 + "\r\n \r\n";
        // A payment of 100,000,000,000.00 is wider than its field, and so are the balances.
        QTest::newRow("two rows with amounts wider than their fields") << 2LL << ReportTerms(12, 6, false)
                                                                       << headings
                + QByteArray::fromStdString("      1" + Blanks(8) + "10,000.00" + "100,000,000,000.00" + Blanks(12)
                                            + "50.00" + "100,000,010,050.00" + Blanks(12) + "50.00\r\n" + "      2"
                                            + "100,000,010,050.00" + "100,000,000,000.00" + Blanks(3) + "500,000,050.25"
                                            + "200,500,010,100.24" + Blanks(3) + "500,000,100.24\r\n")
                + " \r\n"
                  " Periods/Year:  12.00\r\n"
                  " Interest Rate: 6.000%\r\n"
                  " Payment/Deposit Timing: End\r\n";
        // With no rows the headings and closing lines are still written. The rate shows its fourth
        // decimal here, while a plain 6 is filled up to three, and Periods/Year takes a group
        // separator.
        QTest::newRow("header row alone") << 0LL << ReportTerms(1234.5, 7.2505, true)
                                          << headings
                + " \r\n"
                  " Periods/Year:  1,234.50\r\n"
                  " Interest Rate: 7.2505%\r\n"
                  " Payment/Deposit Timing: Begin\r\n";
    }
    void report_file_byte_for_byte()
    {
        QFETCH(long long, periods);
        QFETCH(ScheduleTerms, terms);
        QFETCH(QByteArray, file);
        // At 0.005 per period, row 1 earns 10,000 * 0.005 = 50 and ends at 100,000,010,050.00. Row
        // 2 earns 500,000,050.25, which in exact arithmetic ends at 200,500,010,100.25. The file
        // shows .24: the amounts are doubles, and with a payment of 1e11 their rounding errors
        // reach the cents.
        const ScheduleRows rows = RowsOf(10000, 1e11, periods);
        const std::string written = test::Written(
            [&](SaveBuffer& out) { WriteScheduleReport(out, rows, terms, NumberLocale{}); });
        QCOMPARE(QByteArray::fromStdString(written), file);
    }

    void rows_print_on_paper_as_in_the_file()
    {
        // The row lines with the paper widths, from the same numbers.
        const ScheduleRows rows = RowsOf(10000, -1027.71, 10);
        std::string line;
        // The index counts from 0, so 9 is period 10.
        AppendRowLine(line, rows, 9, kPaperWidths);
        QCOMPARE(line,
                 "     10" + Blanks(10) + "1,022.55" + Blanks(7) + "-1,027.71" + Blanks(14) + "5.11" + Blanks(13)
                     + "-0.04" + Blanks(12) + "277.06");
        const ScheduleRows german = [] {
            ScheduleTerms terms;
            terms.PV = 1234567.5;
            terms.InterestRate = 6;
            terms.Peryr = 12;
            ScheduleRows built;
            BuildScheduleRows(terms, 1, NumberLocale{"\u202f", ","}, built);
            return built;
        }();
        // AppendRowLine adds to the end of the string, so the first line must go before the next
        // is built.
        line.clear();
        // The present value has 12 characters in 16 bytes. Its field of 17 therefore begins with 5
        // blanks, where counting bytes would leave 1.
        AppendRowLine(line, german, 0, kFileWidths);
        // A separator of three bytes counts as one character of its field.
        QCOMPARE(QString::fromStdString(line).left(7 + 17), QString::fromUtf8("      1     1\u202f234\u202f567,50"));
    }

    void progress_of_the_report_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("step");
        QTest::newRow("ten rows draw at every row") << 10 << 1;
        QTest::newRow("a hundred rows draw every tenth") << 100 << 10;
    }
    void progress_of_the_report()
    {
        QFETCH(int, rows);
        QFETCH(int, step);
        QTemporaryDir dir;
        // The rows must outlive SaveWithProgress, since the writer below captures them by
        // reference.
        const ScheduleRows report = RowsOf(1000, -1, rows);
        std::vector<float> drawn;
        SaveWithProgress(
            dir.filePath("report.txt").toStdString(), report.size(),
            [&](SaveBuffer& out, const SaveSteps& steps) {
                // Passing steps on is what ties the row lines to the progress; the rows' count was
                // given to SaveWithProgress above.
                WriteScheduleReport(out, report, ReportTerms(12, 6, false), NumberLocale{}, steps);
            },
            [&](float fraction) { drawn.push_back(fraction); });
        // The full bar is drawn again every 10 ms while the disk takes the file: once counts.
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        std::vector<float> expected;
        // Fractions are of rows + 1, so the last row leaves the bar short of full: 10 rows give
        // 1/11 to 10/11, and 100 rows give 10/101, 20/101 and so on to 100/101.
        for (int i = step; i <= rows; i += step)
            expected.push_back(static_cast<float>(static_cast<double>(i) / (rows + 1)));
        // The full bar comes from the end of the save, not from a row, which makes 11 values in
        // both cases.
        expected.push_back(1.0F);
        QCOMPARE(drawn, expected);
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
