// The file types of Save As: the extension a name gets, and the form it is written in.

#include "core/saveas/savetypes.h"

#include <QTest>

using namespace calverdon;

namespace {

// form_written_data() picks from these by position, so the order must match the numbers in its
// rows.
constexpr std::array<SaveAsType, 4> kScheduleTypes = {kTextFiles, kCsvFiles, kPdfFiles, kAllFiles};
// Without CSV the later types move up by one: index 1 is PDF here, but CSV in the list above.
constexpr std::array<SaveAsType, 3> kDocumentTypes = {kTextFiles, kPdfFiles, kAllFiles};

} // namespace

// Lets SaveForm be stored in a QVariant, as a column of test data is. The macro belongs at global
// scope, outside the unnamed namespace, and ahead of the first use as a column type.
Q_DECLARE_METATYPE(SaveForm)

class TestSaveTypes : public QObject {
    Q_OBJECT
private slots:
    // The extension is given without its dot, which the function adds: "plan" and "csv" make
    // "plan.csv".
    void default_extension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        QTest::newRow("a name without one gets it") << "/home/ann/plan"
                                                    << "csv"
                                                    << "/home/ann/plan.csv";
        QTest::newRow("a name with its own keeps it") << "/home/ann/plan.txt"
                                                      << "csv"
                                                      << "/home/ann/plan.txt";
        // The name need not end in a known extension: ".v2" is enough to keep ".pdf" from being
        // added.
        QTest::newRow("any dot in the name counts") << "/home/ann/plan.v2"
                                                    << "pdf"
                                                    << "/home/ann/plan.v2";
        // Only what follows the last slash is searched for a dot. A search of the whole path would
        // find the one in "ann.b" and leave the name bare.
        QTest::newRow("a dot in a folder's name does not") << "/home/ann.b/plan"
                                                           << "txt"
                                                           << "/home/ann.b/plan.txt";
        QTest::newRow("a name in the current folder") << "plan"
                                                      << "txt"
                                                      << "plan.txt";
        // Nothing follows the last slash, so nothing is added; otherwise the result would be a
        // hidden file, "/home/ann/.txt".
        QTest::newRow("a folder is no file name") << "/home/ann/"
                                                  << "txt"
                                                  << "/home/ann/";
    }
    void default_extension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(WithDefaultExtension(typed.toStdString(), extension.toStdString())), name);
    }

    void form_written_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chosen"); // in the schedule's types: Text, CSV, PDF, All
        QTest::addColumn<SaveForm>("form");
        QTest::newRow("text chosen") << "plan.txt" << 0 << SaveForm::Text;
        QTest::newRow("CSV chosen") << "plan.csv" << 1 << SaveForm::Csv;
        QTest::newRow("PDF chosen") << "plan.pdf" << 2 << SaveForm::Pdf;
        QTest::newRow("all files chosen: the report") << "plan" << 3 << SaveForm::Text;
        // From here on the extension and the chosen type disagree: .csv and .pdf win over the
        // type, whatever their case.
        QTest::newRow(".csv with text chosen is CSV") << "plan.csv" << 0 << SaveForm::Csv;
        QTest::newRow(".pdf with all files chosen is PDF") << "plan.pdf" << 3 << SaveForm::Pdf;
        QTest::newRow("in capitals too") << "PLAN.CSV" << 0 << SaveForm::Csv;
        QTest::newRow(".pdf with CSV chosen is PDF") << "plan.pdf" << 1 << SaveForm::Pdf;
        // The rule does not work the other way: .txt does not call for text, so the chosen CSV
        // stands.
        QTest::newRow("another extension takes the type chosen") << "plan.txt" << 1 << SaveForm::Csv;
        QTest::newRow("a folder named .csv is no extension of the file") << "/tmp/a.csv/plan" << 0 << SaveForm::Text;
        // std::filesystem sees no extension in a name like ".csv", since its only dot comes first.
        // This row expects it to count as one all the same.
        QTest::newRow("a name that is only the extension") << ".csv" << 0 << SaveForm::Csv;
    }
    void form_written()
    {
        QFETCH(QString, name);
        QFETCH(int, chosen);
        QFETCH(SaveForm, form);
        QCOMPARE(FormToWrite(name.toStdString(), kScheduleTypes, static_cast<std::size_t>(chosen)), form);
    }

    void documents_are_never_written_as_csv()
    {
        // The viewer offers no CSV type: a .csv name is a copy like any other.
        QCOMPARE(FormToWrite("plan.csv", kDocumentTypes, 0), SaveForm::Text);
        // PDF is among these types, so its extension still wins over the text type chosen at index
        // 0.
        QCOMPARE(FormToWrite("plan.pdf", kDocumentTypes, 0), SaveForm::Pdf);
        // Index 1 is PDF in this shorter list, and .txt does not override it.
        QCOMPARE(FormToWrite("plan.txt", kDocumentTypes, 1), SaveForm::Pdf);
    }
};

QTEST_GUILESS_MAIN(TestSaveTypes)
#include "test_savetypes.moc"
