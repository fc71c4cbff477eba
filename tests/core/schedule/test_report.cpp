// The schedule report: its lines, the file byte for byte, progress, and failures.

#include "core/schedule/report.h"
#include "support/recorders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace calverdon;

namespace {

// The rows of a schedule of `periods` periods, monthly at 6 %, paid at the end.
ScheduleRows RowsOf(double pv, double pmt, long long periods)
{
    ScheduleTerms terms;
    terms.PV = pv;
    terms.PMT = pmt;
    terms.InterestRate = 6;
    terms.Peryr = 12;
    ScheduleRows rows;
    BuildScheduleRows(terms, periods, NumberLocale{}, rows);
    return rows;
}

std::string Blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

ScheduleTerms ReportTerms(double peryr, double rate, bool beginMode)
{
    ScheduleTerms terms;
    terms.Peryr = peryr;
    terms.InterestRate = rate;
    terms.BeginMode = beginMode;
    return terms;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The heading lines of the file, 89 characters each.
const char* const kFileHeading1 =
    "               Present      Payment/       Interest             Future          Total    ";
const char* const kFileHeading2 =
    " Period         Value       Deposit       This Period           Value          Interest  ";

} // namespace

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
        QTest::newRow("a payment longer than its field pushes the line right")
            << QStringList{"1", "10,000.00", "100,000,000,000.00", "50.00", "9,022.29", "50.00"} << false
            << "      1        10,000.00100,000,000,000.00            50.00         9,022.29            50.00";
        QTest::newRow("paper widths")
            << QStringList{"10", "1,022.55", "-1,027.71", "5.11", "-0.04", "277.06"} << true
            << "     10          1,022.55       -1,027.71              5.11             -0.04            277.06";
        QTest::newRow("separators of two bytes count as one character")
            << QStringList{"1", "10\u00a0000,00", "", "", "", ""} << false
            << QString("      1        10\u00a0000,00") + QString(14 + 17 * 3, ' ');
    }
    void report_lines()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, paper);
        QFETCH(QString, line);
        std::array<std::string, kScheduleColumns> texts;
        ReportCells views;
        for (std::size_t k = 0; k < kScheduleColumns; ++k) {
            texts[k] = cells[static_cast<qsizetype>(k)].toStdString();
            views[k] = texts[k];
        }
        const std::string built = ReportLine(views, paper ? kPaperWidths : kFileWidths);
        QCOMPARE(QString::fromStdString(built), line);
        if (cells[0] == " ")
            QCOMPARE(ReportLine(kHeadingLine1, kPaperWidths).size(), std::size_t{95});
    }

    void report_file_byte_for_byte_data()
    {
        QTest::addColumn<long long>("periods");
        QTest::addColumn<ScheduleTerms>("terms");
        QTest::addColumn<QByteArray>("file");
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
        QTemporaryDir dir;
        const QString path = dir.filePath("report.txt");
        {
            QFile existing(path); // replaced, not appended to or overwritten in part
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(QByteArray(4000, 'x'));
        }
        WriteScheduleReport(path.toStdString(), RowsOf(10000, 1e11, periods), terms, NumberLocale{});
        QCOMPARE(ReadAll(path), file);
    }

    void rows_print_on_paper_as_in_the_file()
    {
        // The row lines with the paper widths, from the same numbers.
        const ScheduleRows rows = RowsOf(10000, -1027.71, 10);
        std::string line;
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
        line.clear();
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
        std::vector<float> drawn;
        WriteScheduleReport(dir.filePath("report.txt").toStdString(), RowsOf(1000, -1, rows), ReportTerms(12, 6, false),
                            NumberLocale{}, [&](float fraction) { drawn.push_back(fraction); });
        std::vector<float> expected;
        for (int i = step; i <= rows; i += step)
            expected.push_back(static_cast<float>(static_cast<double>(i) / (rows + 1)));
        expected.push_back(1.0F);
        QCOMPARE(test::FullBarOnce(drawn), expected);
    }

    void failures_describe_the_file_data()
    {
        QTest::addColumn<QString>("name"); // inside the temporary folder
        QTest::addColumn<QString>("description"); // PATH stands for the full path
        QTest::newRow("folder that does not exist") << "missing/report.txt"
                                                    << "Cannot create PATH: No such file or directory.";
        QTest::newRow("a folder") << "folder"
                                  << "Cannot create PATH: Is a directory.";
        QTest::newRow("a pipe without a reader does not block") << "pipe"
                                                                << "PATH is not an ordinary file.";
        QTest::newRow("a pipe is no ordinary file") << "pipe+reader"
                                                    << "PATH is not an ordinary file.";
        QTest::newRow("a file too large to write") << "limited.txt"
                                                   << "Cannot write to PATH: File too large.";
    }
    void failures_describe_the_file()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QString pipe = dir.filePath("pipe");
        QVERIFY(::mkfifo(pipe.toLocal8Bit().constData(), 0600) == 0);
        int reader = -1;
        if (name == "pipe+reader") {
            name = "pipe";
            reader = ::open(pipe.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
        const QString path = dir.filePath(name);

        // A limit on file size makes the writing fail after some bytes.
        rlimit saved{};
        const bool limited = name == "limited.txt";
        if (limited) {
            std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
            rlimit small = saved;
            small.rlim_cur = 1000;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        QString what;
        try {
            WriteScheduleReport(path.toStdString(), RowsOf(1000, -1, 100000), ReportTerms(12, 6, false),
                                NumberLocale{});
        } catch (const std::runtime_error& failure) {
            what = QString::fromStdString(failure.what());
        }
        if (limited)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        if (reader >= 0)
            ::close(reader);
        QCOMPARE(what, QString(description).replace("PATH", path));
        // Nothing is left of the new file, not even its temporary file.
        const QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList({"folder", "pipe"}));
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
