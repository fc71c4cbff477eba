// The yearly totals given out as the Detail window gives them: the fixed-width report byte for
// byte and read back, the CSV file read back, and the printed pages.

#include "core/detail/yearlyview.h"
#include "core/files/saveprogress.h"
#include "core/printing/gridprint.h"
#include "core/program/globals.h"
#include "core/schedule/csv.h"
#include "core/schedule/yearlyreport.h"
#include "support/files.h"
#include "support/printing/recording_printer.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <sstream>

using namespace calverdon;
using test::RecordingJobWait;
using test::RecordingPrinter;

namespace {

// A schedule with its years, as the Detail window holds them.
struct Years {
    // Members are initialized in the order they are declared, so `view` is made from `years` while
    // that is still empty; the body fills it afterwards. `view` has to stay below the three
    // members it is made from.
    Years(double pv, double pmt, double periods, double peryr, bool beginMode)
        : terms(ReadBackTerms(pv, 0, pmt, periods, peryr, 6, beginMode, NumberLocale{}))
    {
        // The number of rows comes from the terms, as a fraction of a period takes a row of its
        // own: 30.5 periods give 31 rows. The rows must be complete before the years are summed
        // from them.
        BuildScheduleRows(terms, ScheduleRowCount(terms.Periods), NumberLocale{}, rows);
        years = ScheduleYears(rows, terms.Peryr);
    }
    ScheduleTerms terms;
    ScheduleRows rows;
    ScheduleYears years;
    NumberLocale locale;
    YearlyView view{years, terms, locale};
};

// Gives the lines that are closed by `end`, without it: "a\r\nb\r\n" gives "a" and "b". Text after
// the last `end` is left out, so a last line without its line end shows up as a wrong count. `end`
// must not be empty, or the search would never move on.
std::vector<std::string> Lines(const std::string& bytes, std::string_view end)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(bytes.substr(from, at - from));
    return lines;
}

// Two separators in a row give an empty field between them, but one at the very end gives no field
// after it: "a,,b" has three fields, "a,b," has two. Quotes mean nothing here, which suits CSV
// lines made of plain numbers.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// A grid text in plain numbers: "-14,389.20" is "-14389.20".
std::string Plain(std::string text)
{
    // The CSV file writes amounts without thousands separators, where a comma would begin a new
    // field.
    std::erase(text, ',');
    return text;
}

} // namespace

class TestYearlyViews : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    std::string In(const char* name) const { return folder.filePath(name).toStdString(); }

private slots:
    // QTest calls init before each test function and each data row, so settings in the globals do
    // not carry over from one to the next.
    void init() { Globals() = AppGlobals{}; }

    void report_byte_for_byte()
    {
        // Half a period at the end counts as a full one with a full payment: the third year has
        // seven periods, 25 to 31, and 7 x 350 = 2,450.
        const Years s(10000, -350, 30.5, 12, false);
        const std::string written = test::Written([&](SaveBuffer& out) { s.view.WriteReport(out, {}); });
        // The sums can be followed by hand: 10,000 + 499.33 - 4,200 = 6,299.33 after year 1. In
        // year 3 the printed amounts add up to -32.43 and not -32.42, because each is rounded by
        // itself from the unrounded total.
        const std::string expected =
            "                              Payments/                            Future          "
            "Total    \r\n"
            "   Year       Periods         Deposits          Interest           Value          "
            "Interest  \r\n"
            " \r\n"
            "      1             1–12        -4,200.00           499.33         6,299.33      "
            "     499.33\r\n"
            "      2            13–24        -4,200.00           271.08         2,370.41      "
            "     770.41\r\n"
            "      3            25–31        -2,450.00            47.16           -32.42      "
            "     817.58\r\n"
            " \r\n"
            " Periods/Year:  12.00\r\n"
            " Interest Rate: 6.000%\r\n"
            " Payment/Deposit Timing: End\r\n";
        // Compared as QStrings, so that a failure prints both texts.
        QCOMPARE(QString::fromStdString(written), QString::fromStdString(expected));
    }

    void report_and_csv_read_back_data()
    {
        QTest::addColumn<double>("pv");
        QTest::addColumn<double>("pmt");
        QTest::addColumn<double>("periods");
        QTest::addColumn<double>("peryr");
        QTest::addColumn<bool>("beginMode");
        QTest::newRow("30-year mortgage") << 200000.0 << -1199.10 << 360.0 << 12.0 << false;
        QTest::newRow("Begin mode, 30.5 periods") << 10000.0 << -350.0 << 30.5 << 12.0 << true;
        QTest::newRow("savings plan") << 0.0 << 100.0 << 120.0 << 12.0 << false;
        // The end of a year can fall inside a period here, at 12.5 or 37.5, so the years cannot
        // all have the same number of periods.
        QTest::newRow("12.5 periods a year") << 1000.0 << -10.0 << 100.0 << 12.5 << false;
        // Two and a half years; the last one runs from period 200,001 to 250,000, the widest text
        // the Periods column gets in this table.
        QTest::newRow("100,000 periods a year: long period numbers")
            << 1000.0 << -0.001 << 250000.0 << 100000.0 << false;
    }
    void report_and_csv_read_back()
    {
        QFETCH(double, pv);
        QFETCH(double, pmt);
        QFETCH(double, periods);
        QFETCH(double, peryr);
        QFETCH(bool, beginMode);
        const Years s(pv, pmt, periods, peryr, beginMode);
        // The report saved as the window saves it, its bar over the years.
        std::vector<float> progress;
        // The number of years is the total that the steps reported by WriteReport are measured
        // against; the fractions reach the last function, which keeps them.
        SaveWithProgress(
            In("years.txt"), s.years.size(),
            [&](SaveBuffer& out, const SaveSteps& steps) { s.view.WriteReport(out, steps); },
            [&](float fraction) { progress.push_back(fraction); });
        // The bar must end full, not one year short.
        QCOMPARE(progress.back(), 1.0F);

        // The report: headings, a blank line, one line per year, the four closing lines.
        const std::vector<std::string> report = Lines(test::Contents(In("years.txt")), "\r\n");
        // Three lines above the years and four below. The count is checked first, since the lines
        // after it index into the report by these numbers.
        QCOMPARE(report.size(), 3 + s.years.size() + 4);
        QCOMPARE(report[0], ReportLine(kYearlyHeadingLine1, kYearlyFileWidths));
        // The closing lines begin with a blank one at 3 + years, so the periods a year come one
        // further on.
        QCOMPARE(report[3 + s.years.size() + 1], " Periods/Year:  " + FormatStandard(s.terms.Peryr));
        // The CSV file: its header, then one line per year.
        const std::vector<std::string> csv = Lines(
            test::Written([&](SaveBuffer& out) { WriteCsv(out, s.view.Table()); }), "\r\n");
        QCOMPARE(csv.size(), 1 + s.years.size());
        QCOMPARE(csv[0],
                 std::string("Year,First Period,Last Period,Payments/Deposits,Interest,Future Value,Total Interest"));

        for (std::size_t index = 0; index < s.years.size(); ++index) {
            // Each field of the report line, blanks taken away, is the grid's text.
            const std::string& line = report[3 + index];
            // The columns are padded with blanks, and splitting at each blank leaves empty fields
            // for the padding; without them, one field per column remains. This works because no
            // cell text has a blank in it.
            std::vector<std::string> fields = Split(line, ' ');
            std::erase(fields, std::string());
            const YearTotals totals = s.years.Totals(index);
            const std::vector<std::string> cells = Split(csv[1 + index], ',');
            QCOMPARE(fields.size(), std::size_t(6));
            // One field more than the report: the grid's single Periods text, such as 1–12, is two
            // numbers in the CSV file.
            QCOMPARE(cells.size(), std::size_t(7));
            for (int column = 0; column < kScheduleColumns; ++column)
                QCOMPARE(fields[static_cast<std::size_t>(column)], s.years.CellText(index, column));
            QCOMPARE(cells[0], std::to_string(totals.Year));
            QCOMPARE(cells[1], std::to_string(totals.FirstPeriod));
            QCOMPARE(cells[2], std::to_string(totals.LastPeriod));
            // From column 2 on, the CSV field is one further right than the grid column because of
            // the split Periods: Payments/Deposits is column 2 in the grid and field 3 in the
            // file.
            for (int column = 2; column < kScheduleColumns; ++column)
                QCOMPARE(cells[static_cast<std::size_t>(column) + 1], Plain(s.years.CellText(index, column)));
        }
        // The last year closes with the schedule's last Total Interest.
        QCOMPARE(Split(csv.back(), ',').back(), Plain(s.rows.CellText(s.rows.size() - 1, 5)));
    }

    void pages_in_landscape_with_headings_on_every_page()
    {
        // Ten years; pages with room for the heading and four lines below the column headings.
        const Years s(100000, -1000, 120, 12, false);
        std::vector<std::string> journal;
        // A page is ten lines of 220 twips high: three for the page heading, three for the column
        // headings with their blank line, four for the table. 15,840 twips is 11 inches, the long
        // side of a Letter page.
        RecordingPrinter printer(journal, 220 * 10, 15840);
        RecordingJobWait wait(journal);
        s.view.PrintPages(printer, wait);

        // The whole report is one job, handed over once, not one job per page.
        QCOMPARE(printer.handedOver, 1);
        const std::string heading1 = ReportLine(kYearlyHeadingLine1, kYearlyPaperWidths);
        const std::string heading2 = ReportLine(kYearlyHeadingLine2, kYearlyPaperWidths);
        QCOMPARE(heading1.size(), std::size_t(97));
        // Kept in page order, so the years collected below come out in the order they were
        // printed.
        std::map<int, std::vector<RecordingPrinter::Line>> pages;
        for (const RecordingPrinter::Line& line : printer.lines)
            pages[line.page].push_back(line);
        std::vector<std::string> years;
        for (const auto& [page, lines] : pages) {
            // " " in the printer's font, the page heading at the right of a landscape page, " ".
            QCOMPARE(lines.at(1).text, "Page: " + std::to_string(page));
            QCOMPARE(lines.at(1).x, 15840 - 14 * 132.0);
            // The size is tested before the lines are indexed; a page that has just closing lines
            // may be shorter.
            const bool hasYears = lines.size() > 5 && lines[3].text == heading1;
            if (hasYears) {
                // A page of years repeats the column headings and the blank line.
                QCOMPARE(lines.at(4).text, heading2);
                QCOMPARE(lines.at(5).text, std::string(" "));
                // The years end at the page's end or at the blank line " " before the closing
                // lines, whose length of 1 ends the loop.
                for (std::size_t k = 6; k < lines.size() && lines[k].text.size() > 1; ++k)
                    years.push_back(lines[k].text);
            }
        }
        // Ten years at four a page take three pages, the last with two years; the closing lines
        // run on to the fourth.
        QCOMPARE(pages.size(), std::size_t(4));
        QCOMPARE(years.size(), std::size_t(10));
        for (std::size_t index = 0; index < years.size(); ++index) {
            std::string line;
            // The expected line is built with the paper's column widths, which differ from those
            // of the file, so the years stand under the headings checked above.
            AppendTableLine(line, YearlyReportTable(s.years), index, kYearlyPaperWidths);
            QCOMPARE(years[index], line);
        }
        QCOMPARE(printer.lines.back().text, std::string(" Payment/Deposit Timing: End"));
    }
};

QTEST_GUILESS_MAIN(TestYearlyViews)
#include "test_yearlyviews.moc"
