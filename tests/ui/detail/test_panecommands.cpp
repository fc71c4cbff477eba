// Save As, Print and Copy of the Detail window work on the pane shown: the yearly totals as a
// report, a CSV or a PDF file, printed and copied; the chart as a PNG image and a picture on
// the clipboard.

#include "core/schedule/yearlyreport.h"
#include "support/detail_window.h"
#include "support/files.h"
#include "support/printing/pdftext.h"
#include "support/printing/recording_printer.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/detail/balancechart.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/kit/look.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

#include <algorithm>
#include <memory>

using namespace calverdon;

namespace {

// The Detail window of a 30-year mortgage, shown with `pane`.
std::unique_ptr<frmDetailGrid> Mortgage(DetailPane pane)
{
    // Twelve payments of 1199.10 make 14389.20 a year. With 11933.19 interest in the first year,
    // 200000 falls to 197543.99, and 360 periods give 30 years. The expected rows further down
    // rest on these figures, so a change here changes them all.
    auto window = test::ShownDetail(200000, -1199.10, 360, 12, 6);
    window->ShowPane(pane);
    return window;
}

// findChild gives null when the window has no action of that object name, and the callers use the
// result at once, so the names passed here must match the form's.
QAction* Item(const frmDetailGrid& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Hidden files are listed too, so a leftover under a dotted name would also show up when a test
// compares the folder's contents.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The order matters: the data rows below choose a type by its index here, 1 for CSV and 2 for PDF.
const std::vector<std::string> kGridTypes = {"Text Files(*.txt)", "CSV Files(*.csv)", "PDF Files(*.pdf)",
                                             "All Files(*.*)"};

} // namespace

// Lets a test table hold a DetailPane column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DetailPane)

class TestPaneCommands : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString In(const QString& name) const { return folder.filePath(name); }

private slots:
    void initTestCase()
    {
        test::WithoutPrintService();
        test::StartAsProgram();
        QVERIFY(folder.isValid());
    }

    // Qt Test runs this after each test function and each data row, so a row that compares the
    // whole folder finds just the file it wrote itself.
    void cleanup()
    {
        for (const QString& name : FilesIn(folder.path()))
            QFile::remove(In(name));
    }

    void save_as_writes_the_pane_shown_data()
    {
        QTest::addColumn<DetailPane>("pane");
        QTest::addColumn<QString>("typed");
        // An index into the types offered for the pane. The chart offers a single type, so its
        // rows use 0.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("begins"); // the file's first bytes ("PNG" for a picture)
        QTest::newRow("yearly totals: the report")
            << DetailPane::YearlyTotals << "years" << 0 << "years.txt"
            << "                              Payments/                            Future          Total    \r\n";
        QTest::newRow("yearly totals: CSV")
            << DetailPane::YearlyTotals << "years" << 1 << "years.csv"
            << "Year,First Period,Last Period,Payments/Deposits,Interest,Future Value,Total Interest\r\n"
               "1,1,12,-14389.20,11933.19,197543.99,11933.19\r\n";
        QTest::newRow("yearly totals: PDF") << DetailPane::YearlyTotals << "years" << 2 << "years.pdf"
                                            << "%PDF-";
        QTest::newRow("the chart: PNG") << DetailPane::Chart << "chart" << 0 << "chart.png"
                                        << "PNG";
        // The name keeps its .txt and gets no second extension, while the contents are still a PNG
        // image.
        QTest::newRow("the chart: a PNG image whatever the name")
            << DetailPane::Chart << "chart.txt" << 0 << "chart.txt"
            << "PNG";
        QTest::newRow("the periods again: their report") << DetailPane::Periods << "plan" << 0 << "plan.txt"
                                                         << "               Present      Payment/";
    }
    void save_as_writes_the_pane_shown()
    {
        QFETCH(DetailPane, pane);
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, begins);
        test::MessageRecorder recorder;
        // Starting from the chart makes the switch itself part of the test: a Save As that stayed
        // with the pane shown first would offer PNG and write a picture for the yearly totals.
        const auto window = Mortgage(DetailPane::Chart); // each pane after the chart
        window->ShowPane(pane);
        // Has to exist before the action is triggered, since it supplies the path and the type in
        // place of the dialog and records the types offered.
        test::SaveAsAnswer answer(In(typed).toStdString(), static_cast<std::size_t>(type));
        Item(*window, "mnuSaveAs")->trigger();

        QVERIFY(recorder.messages.empty());
        QCOMPARE(answer.offered,
                 pane == DetailPane::Chart ? std::vector<std::string>{"PNG Images(*.png)"} : kGridTypes);
        // Comparing the whole folder checks the extension added to the name, and also that no
        // second file was left beside it.
        QCOMPARE(FilesIn(folder.path()), QStringList{written});
        const std::string bytes = test::Contents(In(written).toStdString());
        if (begins != "PNG") {
            // On failure the first 200 bytes are printed, enough to see which form was written
            // instead.
            QVERIFY2(bytes.starts_with(begins.toStdString()), bytes.substr(0, 200).c_str());
        } else {
            // The chart for a page or a slide: large, on white, with both lines.
            QImage picture;
            QVERIFY(picture.loadFromData(QByteArray::fromStdString(bytes), "PNG"));
            QVERIFY2(picture.width() >= kPictureSize.width() && picture.height() >= kPictureSize.height(),
                     qPrintable(QString("%1 x %2").arg(picture.width()).arg(picture.height())));
            // Pixels are counted by colour with the alpha byte masked off, so that they compare
            // with plain RGB values such as 0xFFFFFF.
            std::map<QRgb, int> colours;
            std::set<QRgb> edges;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    ++colours[picture.pixel(x, y) & 0xFFFFFF];
                    if (x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1)
                        edges.insert(picture.pixel(x, y) & 0xFFFFFF);
                }
            // The set holds each distinct colour found on the four borders, so equality with one
            // white entry means that every border pixel is white.
            QCOMPARE(edges, std::set<QRgb>{0xFFFFFF}); // white all round, not the form's grey
            // Only pixels of exactly the line's colour count, not blended ones at its edges. More
            // than 1000 of them means a drawn line and not a few stray dots.
            QVERIFY(colours[kBalanceLineColor.rgb() & 0xFFFFFF] > 1000);
            QVERIFY(colours[kInterestLineColor.rgb() & 0xFFFFFF] > 1000);
        }
        // The PDF's text can be read back only where Poppler is available. Elsewhere the row still
        // checks the file's name and its first bytes.
        if (written == "years.pdf" && test::HavePoppler()) {
            const QStringList pages = test::PdfPageTexts(In(written));
            QVERIFY(pages.front().contains("Payments/"));
            // Periods 13 to 24 are the second year's, written with an en dash, so a plain hyphen
            // in the report would fail here.
            QVERIFY(pages.front().contains(QString("13–24")));
            QVERIFY(pages.back().contains("Payment/Deposit Timing: End"));
            QCOMPARE(test::PdfInfo(In(written), "Title"), QString("Yearly Totals"));
        }
    }

    void a_picture_that_cannot_be_saved_is_reported()
    {
        test::MessageRecorder recorder;
        const auto window = Mortgage(DetailPane::Chart);
        // The folder is not created by any test, so opening the file fails with the system's "No
        // such file or directory", which the message must pass on.
        const QString path = In("no such folder/chart.png");
        test::SaveAsAnswer answer(path.toStdString());
        Item(*window, "mnuSaveAs")->trigger();
        QCOMPARE(recorder.messages,
                 std::vector<Message>{WarningMessage("Error saving balance chart to file. Cannot create "
                                                         + path.toStdString() + ": No such file or directory.",
                                                     "Error!")});
        // The failed save must not leave a file in the parent folder either.
        QVERIFY(FilesIn(folder.path()).isEmpty());
    }

    void print_prints_the_years()
    {
        test::MessageRecorder recorder;
        const auto window = Mortgage(DetailPane::YearlyTotals);
        std::vector<std::string> journal;
        test::RecordingPrinter printer(journal);
        test::InstalledPrinter installed(printer);
        Item(*window, "mnuPrint")->trigger();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(printer.handedOver, 1);
        const std::vector<std::string> texts = test::Texts(printer.lines);
        // The expected heading is built with the report's own formatting function and widths, and
        // it must occur exactly once among all the printed lines.
        QCOMPARE(std::count(texts.begin(), texts.end(), ReportLine(kYearlyHeadingLine1, kYearlyPaperWidths)), 1);
        // Every year's line, in order.
        const ScheduleYears years(window->Rows(), window->Peryr());
        // Each search starts where the one before ended, so a year printed ahead of its
        // predecessor is not found and fails the test. Checking each line separately would miss a
        // wrong order.
        auto at = texts.begin();
        for (std::size_t index = 0; index < years.size(); ++index) {
            std::string line;
            AppendTableLine(line, YearlyReportTable(years), index, kYearlyPaperWidths);
            at = std::find(at, texts.end(), line);
            QVERIFY2(at != texts.end(), line.c_str());
        }
    }

    void copy_gives_the_pane_shown()
    {
        test::MessageRecorder recorder;
        const auto window = Mortgage(DetailPane::YearlyTotals);
        auto* yearly = window->findChild<QTableView*>("grdYearly");

        // Nothing selected: every year; one row clicked: that year.
        Item(*window, "mnuCopy")->trigger();
        QStringList lines = QApplication::clipboard()->text().split('\n');
        // Splitting at line feeds leaves an empty piece after the last one, so 30 years give 32
        // pieces.
        QCOMPARE(lines.size(), 1 + 30 + 1); // the header, 30 years, the last line's end
        QCOMPARE(lines[0],
                 QString("Year\tFirst Period\tLast Period\tPayments/Deposits\tInterest\tFuture Value\tTotal "
                         "Interest"));
        // Year 30 starts at period 29 * 12 + 1 = 349. The total agrees with the balance: 200000 +
        // 231677.06 interest - 360 * 1199.10 paid leaves 1.06.
        QCOMPARE(lines[30], QString("30\t349\t360\t-14389.20\t457.00\t1.06\t231677.06"));
        // Model rows count from 0, so row 1 is year 2. One cell is clicked, yet the whole row is
        // copied below the header, with the running total 11933.19 + 11781.71 = 23714.90.
        // visualRect is in viewport coordinates, hence the click on the viewport.
        QTest::mouseClick(yearly->viewport(), Qt::LeftButton, Qt::NoModifier,
                          yearly->visualRect(yearly->model()->index(1, 2)).center());
        Item(*window, "mnuCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 lines[0] + "\n2\t13\t24\t-14389.20\t11781.71\t194936.50\t23714.90\n");
        QVERIFY(Item(*window, "mnuSelectAll")->isEnabled());

        // The chart: its picture; it has no rows to select.
        window->ShowPane(DetailPane::Chart);
        QVERIFY(!Item(*window, "mnuSelectAll")->isEnabled());
        Item(*window, "mnuCopy")->trigger();
        auto* chart = window->findChild<BalanceChart*>("picChart");
        QCOMPARE(QApplication::clipboard()->image().size(), chart->Picture().size());
        // A chart shown larger than the least picture gives a picture as much larger.
        window->resize(window->size() + QSize(1000, 800));
        // The new size reaches the chart through later events, so the test waits for it. Once both
        // sides exceed half of kPictureSize, twice the chart is larger than the least picture and
        // decides the size.
        QTRY_VERIFY(chart->width() > kPictureSize.width() / 2 && chart->height() > kPictureSize.height() / 2);
        Item(*window, "mnuCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), chart->size() * 2);
        QVERIFY(recorder.messages.empty());
        // Going back to a pane with rows must enable Select All again after the chart has disabled
        // it.
        window->ShowPane(DetailPane::Periods);
        QVERIFY(Item(*window, "mnuSelectAll")->isEnabled());
    }
};

QTEST_MAIN(TestPaneCommands)
#include "test_panecommands.moc"
