// The Qt printer: both print jobs end to end into a PDF file, read back with poppler-utils;
// aborted jobs; the font list; and the failure when no printer is installed.

#include "core/files/safesave.h"
#include "core/printing/gridprint.h"
#include "core/printing/textprint.h"
#include "core/program/globals.h"
#include "support/printing/pdftext.h"
#include "support/printing/recording_printer.h"
#include "support/windows.h"
#include "ui/printing/qtprinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

using namespace calverdon;
using test::PdfInfo;
using test::PdfPageTexts;
using test::RecordingJobWait;

namespace {

// The output of a poppler tool, or a null string when it is not installed.
QString Run(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

#define REQUIRE_POPPLER()                                                                                              \
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())                                                         \
    QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed")

// A word of a PDF page with its box in points.
struct Word {
    double x0;
    double y0;
    double x1;
    QString text;
};

QList<QList<Word>> PdfWords(const QString& pdf)
{
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="[-\d.]+">(.*)</word>)re");
    QList<QList<Word>> pages;
    for (const QString& line : Run("pdftotext", {"-bbox", pdf, "-"}).split('\n')) {
        if (line.trimmed().startsWith("<page "))
            pages.append(QList<Word>());
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.isEmpty())
            pages.back().append(
                {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return pages;
}

// Where the page heading starts: "Page: WWWWWWWW" in Courier New 11 (6.6 pt a character)
// would end at the right margin, which is as wide as the left one. The left margin is found
// from the word `indented` that follows `blanks` blanks at the start of its line.
void CheckHeadingPlace(const QList<Word>& page, double paperWidth, const QString& indented, int blanks)
{
    QVERIFY(page.size() >= 3);
    QCOMPARE(page[0].text, QString("Page:"));
    const auto found = std::find_if(page.begin(), page.end(), [&](const Word& w) { return w.text == indented; });
    QVERIFY(found != page.end());
    const double leftMargin = found->x0 - blanks * 6.6;
    QVERIFY2(std::abs(page[0].x0 + 14 * 6.6 - (paperWidth - leftMargin)) < 1.0,
             qPrintable(QString("heading at %1, margin %2").arg(page[0].x0).arg(leftMargin)));
}

// Non-empty lines of a page, without the layout's blanks at their ends.
QStringList Lines(const QString& page)
{
    QStringList lines;
    for (const QString& line : page.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// Calls `watch` as every commit of a saved file starts its flush, while it lives.
class FlushesWatched {
public:
    explicit FlushesWatched(std::function<void()> watch)
        : previous_(WatchFlushes(std::move(watch)))
    {
    }
    ~FlushesWatched() { WatchFlushes(std::move(previous_)); }
    FlushesWatched(const FlushesWatched&) = delete;
    FlushesWatched& operator=(const FlushesWatched&) = delete;

private:
    std::function<void()> previous_;
};

} // namespace

class TestQtPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::WithoutPrintService();
        QVERIFY(dir.isValid());
    }

    void init()
    {
        Globals() = AppGlobals{};
        Globals().LicensePath = Path("License.txt").toStdString();
    }

    void document_prints_to_pdf_page_by_page()
    {
        REQUIRE_POPPLER();
        QStringList written;
        std::ofstream out(Path("Calverdo.txt").toStdString(), std::ios::binary);
        for (int k = 1; k <= 150; ++k) {
            written << QString("Line %1 of the guide").arg(k);
            out << written.back().toStdString() << "\r\n";
        }
        out.close();
        const QString pdf = Path("guide.pdf");
        auto printer = QtPrinter::ToPdf(pdf);
        std::vector<std::string> journal;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(Path("Calverdo.txt").toStdString(), *printer, wait));

        const QStringList pages = PdfPageTexts(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QCOMPARE(PdfInfo(pdf, "Pages"), QString::number(pages.size()));
        QVERIFY2(PdfInfo(pdf, "Page size").startsWith("595"), qPrintable(PdfInfo(pdf, "Page size"))); // A4 portrait
        QStringList printed;
        for (int p = 0; p < pages.size(); ++p) {
            QStringList lines = Lines(pages[p]);
            QCOMPARE(lines.front(), QString("Page: %1").arg(p + 1));
            printed << lines.mid(1);
            QVERIFY(
                journal.end()
                != std::find(journal.begin(), journal.end(), "label Printing Page " + std::to_string(p + 1) + "...."));
        }
        QCOMPARE(printed, written);
        for (const QList<Word>& page : PdfWords(pdf))
            CheckHeadingPlace(page, 595.28, "Line", 0);
        QVERIFY(Run("pdffonts", {pdf}).contains("LiberationMono")); // Courier New
        QCOMPARE(journal.back(), std::string("close"));
    }

    void a_line_past_the_paper_is_drawn_as_far_as_it_reaches()
    {
        REQUIRE_POPPLER();
        // Lines are printed without wrapping. A line of millions of characters (a document
        // of one long line) was laid out whole: seconds without a look at Cancel, and a
        // drawing as large as the line. However long it is, its page is that of a line that
        // just passes the paper's edge.
        auto print = [this](std::size_t length) {
            const std::string document = Path("long.txt").toStdString();
            std::ofstream(document, std::ios::binary) << "Before\r\n" << std::string(length, 'x') << "\r\nAfter\r\n";
            const QString pdf = Path(QString("long-%1.pdf").arg(length));
            auto printer = QtPrinter::ToPdf(pdf);
            std::vector<std::string> journal;
            RecordingJobWait wait(journal);
            if (PrintTextFile(document, *printer, wait))
                qFatal("the long line was not printed");
            return pdf;
        };
        const QString past = print(300); // past the edge of an A4 page in Courier New 11
        const QString huge = print(4'000'000);
        QCOMPARE(PdfPageTexts(huge), PdfPageTexts(past));
        const QStringList lines = Lines(PdfPageTexts(past).front());
        QVERIFY2(lines.size() == 4 && lines[2].startsWith(QString(80, 'x')), qPrintable(lines.join('\n')));
        QVERIFY2(QFileInfo(huge).size() < QFileInfo(past).size() + 4096,
                 qPrintable(QString("%1 bytes against %2").arg(QFileInfo(huge).size()).arg(QFileInfo(past).size())));
    }

    void licence_prints_to_pdf_without_headings()
    {
        REQUIRE_POPPLER();
        // 8-bit text: UTF-8 where it is valid, Latin-1 otherwise.
        std::ofstream(Path("License.txt").toStdString(), std::ios::binary)
            << "MIT License\n\nPermission is granted.\nZ\xc3\xbcrich\nCaf\xe9\n";
        const QString pdf = Path("licence.pdf");
        auto printer = QtPrinter::ToPdf(pdf);
        std::vector<std::string> journal;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintTextFile(Globals().LicensePath, *printer, wait));
        const QStringList pages = PdfPageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(Lines(pages[0]),
                 (QStringList{"MIT License", "Permission is granted.", QString::fromUtf8("Z\u00fcrich"),
                              QString::fromUtf8("Caf\u00e9")}));
        QVERIFY(Run("pdffonts", {pdf}).contains("LiberationMono"));
    }

    void schedule_prints_to_pdf_in_landscape()
    {
        REQUIRE_POPPLER();
        // 70 monthly payments of 150.00 on 10,000.00 at 6 %, paid at the beginning.
        ScheduleTerms terms{10000, 0, -150, 6, 70, 12, true, 1};
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 70, {}, rows));
        const QString pdf = Path("schedule.pdf");
        auto printer = QtPrinter::ToPdf(pdf);
        printer->SetFontName("DejaVu Serif"); // the printer's own font, put back after the job
        std::vector<std::string> journal;
        RecordingJobWait wait(journal);

        QVERIFY(!PrintGrid(rows, terms, *printer, wait, {}));

        QCOMPARE(printer->FontName(), std::string("DejaVu Serif"));
        QCOMPARE(int(printer->Orientation()), int(kPortrait));
        QVERIFY2(PdfInfo(pdf, "Page size").startsWith("842 x 595"), qPrintable(PdfInfo(pdf, "Page size")));
        const QList<QList<Word>> pages = PdfWords(pdf);
        QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));

        // Lines of words, by their place on the page.
        std::size_t row = 0;
        QList<double> columnEnds; // where each of the six columns ends
        for (const QList<Word>& page : pages) {
            QMap<double, QList<Word>> lines;
            for (const Word& w : page)
                lines[w.y0].append(w);
            const QList<QList<Word>> ordered = lines.values();
            QCOMPARE(ordered.front().size(), 2); // "Page:" and its number
            QCOMPARE(ordered.front()[1].text, QString::number(&page - &pages.front() + 1));
            if (row < rows.size()) { // a page that begins with a row has the column headings
                CheckHeadingPlace(page, 841.89, "Period", 1);
                QCOMPARE(ordered[1].size(), 5);
                QCOMPARE(ordered[1][0].text, QString("Present"));
                QCOMPARE(ordered[2][0].text, QString("Period"));
            }
            for (const QList<Word>& line : ordered) {
                if (line.size() != 6 || line[0].text != QString::number(row + 1))
                    continue;
                const auto cells = rows.Texts(row++);
                for (int k = 0; k < 6; ++k) {
                    QCOMPARE(line[k].text, QString::fromStdString(cells[static_cast<std::size_t>(k)]));
                    // Fixed pitch: right-aligned texts of one column all end at one place.
                    if (columnEnds.size() <= k)
                        columnEnds.append(line[k].x1);
                    QVERIFY2(std::abs(line[k].x1 - columnEnds[k]) < 0.05, qPrintable(line[k].text));
                }
            }
        }
        QCOMPARE(row, rows.size());
        const QStringList last = Lines(PdfPageTexts(pdf).back());
        QCOMPARE(last.mid(last.size() - 3),
                 (QStringList{"Periods/Year: 12.00", "Interest Rate: 6.000%", "Payment/Deposit Timing: Begin"}));
    }

    void aborted_job_writes_nothing()
    {
        const QString pdf = Path("aborted.pdf");
        auto printer = QtPrinter::ToPdf(pdf);
        printer->SetOrientation(kLandscape);
        printer->PrintLine("discarded");
        printer->NewPage();
        QCOMPARE(printer->Page(), 2);
        printer->KillDoc();
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(printer->Page(), 1);
        QCOMPARE(printer->CurrentY(), 0.0);

        REQUIRE_POPPLER();
        printer->PrintLine("kept");
        const double landscapeWidth = printer->ScaleWidth();
        printer->SetOrientation(kPortrait); // from the next job on
        QCOMPARE(printer->ScaleWidth(), landscapeWidth);
        printer->EndDoc();
        QCOMPARE(Lines(PdfPageTexts(pdf).join('\n')), QStringList{"kept"});
        QVERIFY(PdfInfo(pdf, "Page size").startsWith("842 x 595"));
        QVERIFY(printer->ScaleWidth() < landscapeWidth);
    }

    void job_that_does_not_complete_leaves_the_file_it_would_replace_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled on page 3") << "cancel"
                                             << "";
        QTest::newRow("cancelled while the finished file goes to the disk") << "cancel last"
                                                                            << "";
        QTest::newRow("a file too large for the system: its reason is named")
            << "limit"
            << "Error printing detail grid. Cannot write to PATH: File too large.";
    }
    void job_that_does_not_complete_leaves_the_file_it_would_replace()
    {
        QFETCH(QString, end);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("schedule.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        auto printer = QtPrinter::ToPdf(pdf);
        ScheduleTerms terms{10000, 0, -10, 6, 3000, 12, false, 1};
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 3000, {}, rows));
        std::vector<std::string> journal;
        RecordingJobWait wait(journal);
        // The finished file's flush says when it starts; the events that run during it are
        // the first after that.
        bool flushing = false;
        const FlushesWatched watched([&flushing] { flushing = true; });
        wait.onEvents = [&](int run) {
            // Run 200 is at row 995, on page 3.
            if ((end == "cancel" && run == 200) || (end == "cancel last" && flushing))
                wait.token.Cancel();
        };
        // A limit on file size makes the writing fail once the job has drawn some pages.
        rlimit saved{};
        if (end == "limit") {
            std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
            rlimit small = saved;
            small.rlim_cur = 20000;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        const std::optional<Message> result = PrintGrid(rows, terms, *printer, wait, {});
        if (end == "limit")
            ::setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(flushing, end == "cancel last");
        QCOMPARE(result.has_value(), !message.isEmpty());
        if (result)
            QCOMPARE(QString::fromStdString(result->text), QString(message).replace("PATH", pdf));
        QCOMPARE(journal.back(), std::string("close"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old file"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"schedule.pdf"});
    }

    void complete_job_replaces_the_file_and_keeps_its_permissions()
    {
        REQUIRE_POPPLER();
        QTemporaryDir folder;
        const QString pdf = folder.filePath("kept.pdf");
        const QString link = folder.filePath("link.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        QVERIFY(::chmod(QFile::encodeName(pdf).constData(), 0640) == 0);
        QVERIFY(QFile::link(pdf, link));
        auto printer = QtPrinter::ToPdf(link);

        printer->PrintLine("new");
        QVERIFY(printer->EndDoc());

        QVERIFY(QFileInfo(link).isSymLink()); // the link stays, the file it names is replaced
        QCOMPARE(Lines(PdfPageTexts(pdf).join('\n')), QStringList{"new"});
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(pdf).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, mode_t{0640});
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    void measures_are_in_twips_and_courier_new_is_offered()
    {
        auto printer = QtPrinter::ToPdf(Path("unused.pdf"));
        const std::vector<std::string> fonts = printer->Fonts();
        QCOMPARE(std::count(fonts.begin(), fonts.end(), "Courier New"), 1);

        printer->SetFontName("Courier New");
        printer->SetFontSize(11.0F);
        // Liberation Mono 11 pt: 0.6 em a character (132 twips), a line about 1.13 em.
        QVERIFY(std::abs(printer->TextWidth("WWWWWWWWWW") - 1320) < 10);
        QCOMPARE(printer->TextWidth("iiiiiiiiii"), printer->TextWidth("WWWWWWWWWW"));
        QVERIFY(printer->TextHeight("W") > 220 && printer->TextHeight("W") < 280);
        printer->PrintLine("x");
        QCOMPARE(printer->CurrentY(), printer->TextHeight("W"));

        // A4 is 11906 by 16838 twips; the printable area lies within.
        const double width = printer->ScaleWidth();
        const double height = printer->ScaleHeight();
        QVERIFY(width > 10000 && width <= 11906);
        QVERIFY(height > 15000 && height <= 16838);
        printer->KillDoc();
        printer->SetOrientation(kLandscape);
        QCOMPARE(printer->ScaleWidth(), height);
        QCOMPARE(printer->ScaleHeight(), width);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, printer->SetOrientation(3));
    }

    void no_printer_installed_fails_each_job_with_its_message()
    {
        QtPrinter printer; // the system's default printer: there is none
        printer.SetOrientation(kLandscape);
        std::ofstream(Path("Calverdo.txt").toStdString(), std::ios::binary) << "text\n";
        std::vector<std::string> journal;
        RecordingJobWait wait(journal);

        std::optional<Message> message = PrintTextFile(Path("Calverdo.txt").toStdString(), printer, wait);
        QVERIFY(message);
        QCOMPARE(*message,
                 WarningMessage("Error printing file. No printer is installed.  Save As can write the same "
                                "pages as a PDF file.",
                                "Error!"));
        QVERIFY(!wait.shown);
        QCOMPARE(int(printer.Orientation()), int(kLandscape));

        ScheduleTerms terms{10000, 0, -1027.71, 6, 10, 12, false, 1};
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 10, {}, rows));
        message = PrintGrid(rows, terms, printer, wait, {});
        QVERIFY(message);
        QCOMPARE(*message,
                 WarningMessage("Error printing detail grid. No printer is installed.  Save As can write "
                                "the same pages as a PDF file.",
                                "Grid Error"));
        QVERIFY(!wait.shown);
        QCOMPARE(int(printer.Orientation()), int(kLandscape));
    }

private:
    QString Path(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
};

QTEST_MAIN(TestQtPrinter)
#include "test_qtprinter.moc"
