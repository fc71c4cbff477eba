// Both print jobs through the print service to its default printer, from the windows as a
// user prints: the case log from Review Cases and the schedule from the Detail window. Run
// by print_cups.sh, which starts a print service of its own with a queue that takes the
// jobs' PDF as it is and whose jobs arrive as files in CALVERDON_CAPTURE.

#include "support/printing/pdftext.h"
#include "support/recorders.h"
#include "support/smalldisk.h"
#include "support/windows.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/printing/printerchoice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

using namespace calverdon;

namespace {

QString Capture()
{
    return qEnvironmentVariable("CALVERDON_CAPTURE");
}

QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The jobs that have arrived (at the default printer, or the one whose jobs arrive in
// `capture`), oldest first.
QStringList Arrived(const QString& capture = Capture())
{
    QStringList jobs;
    const QDir dir(capture);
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
        if (Capture().isEmpty())
            QSKIP("run by print_cups.sh, which sets up the print service");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("CALVERDON_QUEUE"));
        QVERIFY(dir.isValid());
        test::StartAsProgram(dir.path());
        calculator = std::make_unique<frmCalverdo>();
        calculator->show();
        // The typical loan: its payment is case 1 of the case log.
        Solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
    }

    void cleanup()
    {
        SetChosenPrinter(std::nullopt); // the default printer again, whatever a test chose
    }

    void cleanupTestCase()
    {
        if (frmFileView* viewer = OpenFileView())
            viewer->close();
        calculator.reset();
        QTest::qWait(0);
    }

    void case_log_from_review_cases_arrives_at_the_printer()
    {
        test::MessageRecorder recorder;
        calculator->findChild<QPushButton*>("cmdReviewCases")->click();
        frmFileView* viewer = OpenFileView();
        QVERIFY(viewer != nullptr);
        QCOMPARE(viewer->windowTitle(), QString("Review Cases"));

        viewer->findChild<QPushButton*>("cmdPrint")->click();

        QVERIFY(recorder.messages.empty());
        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), 1, 20000);
        const QString pdf = Arrived().front();
        const QString text = Run("pdftotext", {"-layout", pdf, "-"}).simplified();
        QVERIFY2(text.startsWith("Page: 1 Case 1 Present Value: 10,000.00"), qPrintable(text));
        QVERIFY(text.contains("Payment/Deposit: -1,027.71"));
        QFile title(pdf.chopped(4) + ".title");
        QVERIFY(title.open(QIODevice::ReadOnly));
        QCOMPARE(title.readAll(), QByteArray("Calverdon")); // as the print queue lists the job
        const QString size = Run("pdfinfo", {pdf}).section("Page size:", 1).section('\n', 0, 0).simplified();
        const QStringList wh = size.split(' ');
        QVERIFY2(wh.size() >= 3 && wh[0].toDouble() < wh[2].toDouble(), qPrintable(size)); // portrait
        QVERIFY2(size.startsWith("612 x 792"), qPrintable(size)); // the printer's own paper, US Letter
    }

    void schedule_from_the_detail_window_arrives_in_landscape()
    {
        test::MessageRecorder recorder;
        const qsizetype before = Arrived().size();
        calculator->findChild<QPushButton*>("cmdDetailGrid")->click();
        auto* detail = qobject_cast<frmDetailGrid*>(test::ShownWindow("frmDetailGrid"));
        QVERIFY(detail != nullptr);

        detail->findChild<QAction*>("mnuPrint")->trigger();

        QVERIFY(recorder.messages.empty());
        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), before + 1, 20000);
        const QString pdf = Arrived().back();
        const QString text = Run("pdftotext", {"-layout", pdf, "-"}).simplified();
        QVERIFY2(text.startsWith("Page: 1 Present Payment/ Interest Future Total"), qPrintable(text));
        QVERIFY(text.contains("10 1,022.55 -1,027.71 5.11 -0.04 277.06"));
        QVERIFY(text.endsWith("Periods/Year: 12.00 Interest Rate: 6.000% Payment/Deposit Timing: End"));
        const QString size = Run("pdfinfo", {pdf}).section("Page size:", 1).section('\n', 0, 0).simplified();
        const QStringList wh = size.split(' ');
        QVERIFY2(wh.size() >= 3 && wh[0].toDouble() > wh[2].toDouble(), qPrintable(size)); // landscape
        QVERIFY2(size.startsWith("792 x 612"), qPrintable(size));
        detail->close();
    }

    void pdf_files_hold_the_pages_that_printing_gives_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("the case log, from the viewer") << "log";
        QTest::newRow("a schedule of some 75 pages, from the Detail window") << "schedule";
    }
    void pdf_files_hold_the_pages_that_printing_gives()
    {
        // Save As in PDF writes the very pages the print service gets: the printer's paper and
        // margins (not those of a PDF file made without a printer).
        QFETCH(QString, document);
        test::MessageRecorder recorder;
        QWidget* window = nullptr;
        if (document == "log") {
            calculator->findChild<QPushButton*>("cmdReviewCases")->click();
            window = OpenFileView();
        } else {
            window = OpenLongSchedule();
        }
        QVERIFY(window != nullptr);
        const qsizetype before = Arrived().size();
        window->findChild<QAction*>("mnuPrint")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), before + 1, 20000);
        const QString printed = Arrived().back();
        const QString saved = dir.filePath(document + ".pdf");
        {
            test::SaveAsAnswer answer(saved.toStdString()); // the text type chosen: the name decides
            window->findChild<QAction*>("mnuSaveAs")->trigger();
        }
        QVERIFY(recorder.messages.empty());

        const QStringList pages = test::PdfPageTexts(saved);
        QVERIFY2(pages.size() >= (document == "log" ? 1 : 50), qPrintable(QString::number(pages.size())));
        QCOMPARE(pages, test::PdfPageTexts(printed));
        QCOMPARE(test::PdfInfo(saved, "Pages"), test::PdfInfo(printed, "Pages"));
        QCOMPARE(test::PdfInfo(saved, "Page size"), test::PdfInfo(printed, "Page size"));
        if (document == "schedule")
            window->close();
    }

    void schedule_cancelled_while_its_pages_are_drawn_reaches_no_printer()
    {
        test::MessageRecorder recorder;
        frmDetailGrid* detail = OpenLongSchedule();
        const int known = JobsKnown();
        const QStringList spooled = Spooled();
        // Cancel is clicked once the wait window shows page 3.
        bool pressed = false;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "frmMessage" && !pressed
                    && window->findChild<QLabel*>("Label1")->text() == "Printing Page 3....") {
                    pressed = true;
                    window->findChild<QPushButton*>("cmdCancel")->click();
                }
        });
        presser.start(0);
        detail->findChild<QPushButton*>("cmdPrint")->click();
        presser.stop();

        QVERIFY(pressed);
        QVERIFY(recorder.messages.empty());
        QCOMPARE(JobsKnown(), known); // the print service never had the job
        QCOMPARE(Spooled(), spooled);
        detail->close();
    }

    void jobs_go_to_the_printer_and_paper_chosen()
    {
        // File > Printer... starts at the default printer on its own paper (Letter); the
        // second printer on A4 is chosen, and Print and Save As in PDF take it from then on,
        // in both windows, without a dialog.
        test::MessageRecorder recorder;
        const QString second = qEnvironmentVariable("CALVERDON_QUEUE2");
        const QString capture2 = qEnvironmentVariable("CALVERDON_CAPTURE2");
        Solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
        calculator->findChild<QPushButton*>("cmdDetailGrid")->click();
        auto* detail = qobject_cast<frmDetailGrid*>(test::ShownWindow("frmDetailGrid"));
        QVERIFY(detail != nullptr);

        // The dialog itself, in the Detail window.
        auto choose = [&](const std::function<void(QComboBox*, QComboBox*, QDialog*)>& answer) {
            QTimer answerer;
            bool answered = false;
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr || dialog->objectName() != "frmPrinter" || answered)
                    return;
                answered = true;
                answer(dialog->findChild<QComboBox*>("cboPrinter"), dialog->findChild<QComboBox*>("cboPaper"), dialog);
                if (dialog->isVisible()) // a check that failed: the test ends instead of waiting
                    dialog->reject();
            });
            answerer.start(5);
            detail->findChild<QAction*>("mnuPrinter")->trigger();
            QVERIFY(answered);
        };
        choose([&](QComboBox* printers, QComboBox* papers, QDialog* dialog) {
            QStringList listed;
            for (int k = 0; k < printers->count(); ++k)
                listed << printers->itemText(k);
            QCOMPARE(listed, QStringList({second, qEnvironmentVariable("CALVERDON_QUEUE")})); // by name
            QCOMPARE(printers->currentText(), qEnvironmentVariable("CALVERDON_QUEUE"));
            QCOMPARE(papers->currentText(), QString("US Letter"));
            printers->setCurrentIndex(printers->findText(second));
            QCOMPARE(papers->currentText(), QString("US Letter")); // its default too
            papers->setCurrentIndex(papers->findText("A4"));
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(ChosenPrinter().has_value());
        QCOMPARE(ChosenPrinter()->printer, second);
        QVERIFY(ChosenPrinter()->paper.isEquivalentTo(QPageSize(QPageSize::A4)));

        const qsizetype before = Arrived().size();
        detail->findChild<QAction*>("mnuPrint")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Arrived(capture2).size(), 1, 20000);
        QCOMPARE(Arrived().size(), before); // none at the default printer
        QVERIFY2(test::PdfInfo(Arrived(capture2).back(), "Page size").startsWith("842 x 595"),
                 qPrintable(test::PdfInfo(Arrived(capture2).back(), "Page size"))); // A4, landscape

        // Cancel keeps the choice, and the dialog shows it.
        choose([&](QComboBox* printers, QComboBox* papers, QDialog* dialog) {
            QCOMPARE(printers->currentText(), second);
            QCOMPARE(papers->currentText(), QString("A4"));
            printers->setCurrentIndex(printers->findText(qEnvironmentVariable("CALVERDON_QUEUE")));
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        QCOMPARE(ChosenPrinter()->printer, second);
        detail->close();

        // The viewer's Print and its PDF file take the same printer's pages.
        calculator->findChild<QPushButton*>("cmdReviewCases")->click();
        frmFileView* viewer = OpenFileView();
        viewer->findChild<QAction*>("mnuPrint")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Arrived(capture2).size(), 2, 20000);
        QVERIFY(test::PdfInfo(Arrived(capture2).back(), "Page size").startsWith("595 x 842")); // A4, portrait
        {
            test::SaveAsAnswer answer(dir.filePath("chosen.pdf").toStdString(), 1);
            viewer->findChild<QAction*>("mnuSaveAs")->trigger();
        }
        QCOMPARE(test::PdfInfo(dir.filePath("chosen.pdf"), "Page size"),
                 test::PdfInfo(Arrived(capture2).back(), "Page size"));

        // Through the seam: the first printer again, on its Letter paper.
        test::PrinterAnswer letter(
            PrinterChoice{qEnvironmentVariable("CALVERDON_QUEUE"), QPageSize(QPageSize::Letter)});
        viewer->findChild<QAction*>("mnuPrinter")->trigger();
        QCOMPARE(letter.shown.size(), std::size_t{1});
        QCOMPARE(letter.shown[0].printer, second); // the choice in use is where it starts
        viewer->findChild<QAction*>("mnuPrint")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Arrived().size(), before + 1, 20000);
        QVERIFY(test::PdfInfo(Arrived().back(), "Page size").startsWith("612 x 792"));
        QCOMPARE(Arrived(capture2).size(), 2);
        QVERIFY(recorder.messages.empty());
    }

    void queue_refusing_jobs_is_reported_and_keeps_nothing()
    {
        test::MessageRecorder recorder;
        frmDetailGrid* detail = OpenLongSchedule();
        const QString queue = qEnvironmentVariable("CALVERDON_QUEUE");
        const QStringList spooled = Spooled();
        Run("cupsreject", {queue});
        detail->findChild<QPushButton*>("cmdPrint")->click();
        Run("cupsaccept", {queue});

        QCOMPARE(recorder.messages.size(), std::size_t{1});
        const QString text = QString::fromStdString(recorder.messages[0].text);
        QVERIFY2(text.startsWith("Error printing detail grid. The printer " + queue + " refused the print job: "),
                 qPrintable(text));
        QVERIFY2(text.endsWith("accepting jobs."), qPrintable(text)); // the service's reason, as it gives it
        QCOMPARE(Spooled(), spooled);
        detail->close();
    }

    void spool_file_in_a_full_temporary_folder_names_the_reason()
    {
        test::SmallDisk disk(64 * 1024);
        if (!disk.Available())
            QSKIP(("no full disk can be made here: " + disk.WhyNot()).c_str());
        disk.FillUpTo(4096);
        test::MessageRecorder recorder;
        frmDetailGrid* detail = OpenLongSchedule();
        const int known = JobsKnown();
        const QByteArray temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(disk.Folder()));
        detail->findChild<QPushButton*>("cmdPrint")->click();
        qputenv("TMPDIR", temp);

        QCOMPARE(recorder.messages,
                 std::vector<Message>{WarningMessage(
                     "Error printing detail grid. The print job could not be kept: No space left on device.",
                     "Grid Error")});
        QCOMPARE(JobsKnown(), known);
        QCOMPARE(QDir(QString::fromStdString(disk.Folder())).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"filler"});
        detail->close();
    }

    // Last: it removes the second printer.
    void a_printer_chosen_and_removed_since_is_reported()
    {
        test::MessageRecorder recorder;
        const QString second = qEnvironmentVariable("CALVERDON_QUEUE2");
        SetChosenPrinter(PrinterChoice{second, QPageSize(QPageSize::A4)});
        Run("lpadmin", {"-x", second});
        QTRY_VERIFY(!QPrinterInfo::availablePrinterNames().contains(second));
        frmDetailGrid* detail = OpenLongSchedule();
        const qsizetype before = Arrived().size();
        detail->findChild<QPushButton*>("cmdPrint")->click();

        QCOMPARE(recorder.messages,
                 std::vector<Message>{WarningMessage("Error printing detail grid. The printer " + second.toStdString()
                                                         + " is no longer installed.  Choose another with File > "
                                                           "Printer....",
                                                     "Grid Error")});
        QCOMPARE(Arrived().size(), before); // not to the default printer either
        // File > Printer... starts at the default printer again.
        test::PrinterAnswer chooser(std::nullopt);
        detail->findChild<QAction*>("mnuPrinter")->trigger();
        QCOMPARE(chooser.shown.size(), std::size_t{1});
        QCOMPARE(chooser.shown[0].printer, qEnvironmentVariable("CALVERDON_QUEUE"));
        detail->close();
    }

private:
    // Types the six entries into the calculator and presses the button of the quantity
    // solved for.
    void Solve(const std::array<const char*, 6>& entries, const char* solveButton)
    {
        const char* names[] = {"txtPV", "txtFV", "txtPMT", "txtPeriods", "txtPeryr", "txtInterestRate"};
        for (std::size_t k = 0; k < entries.size(); ++k)
            calculator->findChild<QLineEdit*>(names[k])->setText(entries[k]);
        calculator->findChild<QPushButton*>(solveButton)->click();
    }

    // The Detail window with 3,000 monthly periods of a loan, some 75 printed pages.
    frmDetailGrid* OpenLongSchedule()
    {
        Solve({"100000", "", "-599.55", "3000", "12", "6"}, "cmdFV");
        calculator->findChild<QPushButton*>("cmdDetailGrid")->click();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDetailGrid*>(window); d != nullptr && d->isVisible())
                return d;
        qFatal("the Detail window did not open");
    }

    // Jobs the print service knows of on the test's queue, finished and cancelled ones too.
    static int JobsKnown()
    {
        const QString jobs = Run("lpstat", {"-W", "all", "-o", qEnvironmentVariable("CALVERDON_QUEUE")});
        return static_cast<int>(jobs.split('\n', Qt::SkipEmptyParts).size());
    }

    // Files of print jobs in the temporary folder (a job's has no name there: none is left).
    static QStringList Spooled() { return QDir::temp().entryList({"calverdon-print-*"}, QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    std::unique_ptr<frmCalverdo> calculator;
};

QTEST_MAIN(TestCupsPrint)
#include "test_cupsprint.moc"
