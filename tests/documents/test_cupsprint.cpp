// Both print jobs through the system print service to its default printer, run by
// print_cups.sh, which sets up a raw queue whose jobs arrive as files in CALVERDON_CAPTURE.

#include "app/globals.h"
#include "documents/qtprinter.h"
#include "documents/textprint.h"
#include "schedule/gridprint.h"
#include "support/recording_printer.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace calverdon;

namespace {

// An empty result means the variable is not set, which is what initTestCase tests to decide
// whether the run can go ahead.
QString Capture()
{
    return qEnvironmentVariable("CALVERDON_CAPTURE");
}

// Returns the tool's standard output alone, after waiting at most 30 seconds. A tool that cannot
// be started gives an empty string, so the caller's checks on the text then fail.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The jobs that have arrived, oldest first.
QStringList Arrived()
{
    QStringList jobs;
    const QDir dir(Capture());
    // QDir::Time puts the newest file first and Reversed turns that round, so front() is the
    // oldest job and back() the latest.
    for (const QFileInfo& file : dir.entryInfoList({"job-*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
        jobs << file.absoluteFilePath();
    return jobs;
}


} // namespace

class TestCupsPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip inside initTestCase makes Qt Test skip the test functions as well, so nothing is
        // printed without the prepared queue.
        if (Capture().isEmpty())
            QSKIP("run by print_cups.sh, which sets up the print service");
        // The jobs go to the default printer, so it has to be the test's own queue before anything
        // is printed.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("CALVERDON_QUEUE"));
        QVERIFY(dir.isValid());
        Globals() = AppGlobals{};
    }

    void case_log_arrives_at_the_printer()
    {
        const std::string path = (dir.path() + "/CV4711.tmp").toStdString();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is printed.
        std::ofstream(path, std::ios::binary) << "Case 1 \r\n\r\nPresent Value:    10,000.00\r\nInterest Rate:    6.000%\r\n";
        Globals().CaseFilePath = path;
        std::vector<std::string> journal;
        test::RecordingPrintWait wait(journal);

        QVERIFY(!PrintTextFile(path, ActivePrinter(), wait));

        // The queue delivers its file some time after the call returns, hence the polling.
        // Expecting exactly 1 relies on this slot running first and on a capture folder without
        // earlier jobs.
        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), 1, 20000);
        const QString pdf = Arrived().front();
        const QString text = Run("pdftotext", {"-layout", pdf, "-"});
        QVERIFY2(text.contains("Page: 1"), qPrintable(text));
        QVERIFY(text.simplified().contains("Present Value: 10,000.00"));
        QVERIFY(text.simplified().contains("Interest Rate: 6.000%"));
        // Cuts out the rest of the "Page size:" line. From "595 x 842 pts" the split gives wh[0] =
        // 595, wh[1] = "x" and wh[2] = 842, so width and height are compared.
        const QString size = Run("pdfinfo", {pdf}).section("Page size:", 1).section('\n', 0, 0).simplified();
        const QStringList wh = size.split(' ');
        QVERIFY2(wh.size() >= 3 && wh[0].toDouble() < wh[2].toDouble(), qPrintable(size)); // portrait
    }

    void schedule_arrives_in_landscape()
    {
        // The previous test's job is still in the folder, so arrival is measured against this
        // count and the new job is taken from the back.
        const qsizetype before = Arrived().size();
        std::vector<std::string> journal;
        test::RecordingPrintWait wait(journal);

        ScheduleTerms terms{10000, 0, -200, 6, 60, 12, false, 1};
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 60, {}, rows));
        QVERIFY(!PrintGrid(rows, terms, ActivePrinter(), wait, {}));

        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), before + 1, 20000);
        const QString pdf = Arrived().back();
        const QString text = Run("pdftotext", {"-layout", pdf, "-"});
        QVERIFY2(text.contains("Page: 2"), qPrintable(text));
        QVERIFY(text.count("This Period") >= 2); // column headings repeated on the next page
        QVERIFY(text.simplified().contains("Payment/Deposit Timing: End"));
        const QString size = Run("pdfinfo", {pdf}).section("Page size:", 1).section('\n', 0, 0).simplified();
        const QStringList wh = size.split(' ');
        QVERIFY2(wh.size() >= 3 && wh[0].toDouble() > wh[2].toDouble(), qPrintable(size)); // landscape
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestCupsPrint)
#include "test_cupsprint.moc"
