// The checks of a name chosen in Save As, and the rounds of a dialog that cannot stay open
// for them (the desktop's): the name completed, asked about, refused and shown again.

#include "core/saveas/savename.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// The digit after a name in the scripts below is an index into this array, so its order is part of
// the test data: 0 is text, 1 CSV, 2 PDF and 3 all files. Swapping two entries would change what a
// row such as "new 1" stands for.
constexpr std::array<SaveAsType, 4> kTypes = {kTextFiles, kCsvFiles, kPdfFiles, kAllFiles};

// A dialog whose showings answer the names of `script` in turn ("name type", "cancel"), the
// user's answers to the question from `answers` ("yes", "no"); every call is journalled.
class ScriptedRounds : public SaveAsRounds {
public:
    // Both lists are used up from the front as the rounds go on, so an object serves for one run
    // only.
    ScriptedRounds(QString folder, QStringList script, QStringList answers)
        : folder_(std::move(folder))
        , script_(std::move(script))
        , answers_(std::move(answers))
    {
    }

    // `again` is null for a first showing; otherwise it is the choice put back before the user,
    // and its name and type go into the journal.
    std::optional<SaveAsChoice> Show(const SaveAsChoice* again) override
    {
        journal << (again == nullptr ? QString("show")
                                     : QString("show again at %1 %2").arg(Name(again->path)).arg(again->type));
        // A script that has run out answers "cancel". A loop that asks for more showings than the
        // row foresees therefore ends, and the extra "show again" fails the comparison of the
        // journals.
        const QString next = script_.isEmpty() ? QString("cancel") : script_.takeFirst();
        if (next == "cancel")
            return std::nullopt;
        // "plan 1" becomes the path <folder>/plan with type 1. The name ends at the first space,
        // so a scripted name can hold a slash but no space.
        return SaveAsChoice{(folder_ + '/' + next.section(' ', 0, 0)).toStdString(),
                            next.section(' ', 1).toULongLong()};
    }
    void Refuse(const std::string& path, SaveNameCheck why) override
    {
        // Only ReadOnly is told apart; every other reason is journalled as "no folder".
        journal << QString("refuse %1 %2").arg(Name(path), why == SaveNameCheck::ReadOnly ? "read-only" : "no folder");
    }
    bool ConfirmReplace(const std::string& path) override
    {
        journal << "ask " + Name(path);
        // The list is tested first because takeFirst() needs an element. A question nobody foresaw
        // counts as No.
        return !answers_.isEmpty() && answers_.takeFirst() == "yes";
    }

    QStringList journal;

private:
    // The path within the folder.
    QString Name(const std::string& path) const { return QString::fromStdString(path).mid(folder_.size() + 1); }

    // Held without a slash at the end: Show() adds one and Name() skips one. With "/tmp/t" the
    // path "/tmp/t/gone/plan.txt" is journalled as "gone/plan.txt".
    QString folder_;
    QStringList script_;
    QStringList answers_;
};

} // namespace

class TestSaveName : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // Names have to stay ASCII: they are read here as Latin-1, while qPrintable() hands them over
    // in the local encoding.
    std::string In(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }

private slots:
    // Qt Test runs this once, before the first test function. The rows rely on what is made here
    // and on what is not: there is a plan.txt and a plan.csv, but no plain "plan" and nothing
    // called "new" or "other".
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        for (const char* name : {"plan.txt", "plan.csv", "README", "locked.txt"})
            std::ofstream(In(name)) << "old";
        fs::create_directory(In("folder.txt"));
        // The write bits of owner, group and others go; the remaining permissions stay as they
        // were.
        fs::permissions(In("locked.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    void what_is_at_a_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("check");
        QTest::newRow("nothing there") << "new.txt" << int(SaveNameCheck::New);
        QTest::newRow("a file") << "plan.txt" << int(SaveNameCheck::Existing);
        QTest::newRow("a file without extension") << "README" << int(SaveNameCheck::Existing);
        QTest::newRow("a file without owner write permission") << "locked.txt" << int(SaveNameCheck::ReadOnly);
        QTest::newRow("a folder that does not exist") << "no such folder/plan.txt" << int(SaveNameCheck::FolderMissing);
        // Here the parent does exist but is a regular file, so asking only whether something is at
        // that path would not be enough.
        QTest::newRow("a file taken for a folder") << "plan.txt/plan.txt" << int(SaveNameCheck::FolderMissing);
    }
    void what_is_at_a_name()
    {
        QFETCH(QString, name);
        QFETCH(int, check);
        QCOMPARE(int(CheckSaveName(In(qPrintable(name)))), check);
    }

    void rounds_until_a_name_passes_data()
    {
        QTest::addColumn<QStringList>("script"); // the dialog's showings
        QTest::addColumn<QStringList>("answers"); // to "Do you want to replace it?"
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("chosen"); // empty: nothing
        QTest::newRow("a new name gets the extension of its type")
            << QStringList{"new 1"} << QStringList{} << QStringList{"show"} << "new.csv";
        // The folder holds plan.txt but no "plan". The extension has to be added before the check,
        // or the name would pass as new and the file be replaced unasked.
        QTest::newRow("a name that becomes an existing file is asked about")
            << QStringList{"plan 0"} << QStringList{"yes"} << QStringList{"show", "ask plan.txt"} << "plan.txt";
        QTest::newRow("the type chosen decides which file that is")
            << QStringList{"plan 1"} << QStringList{"yes"} << QStringList{"show", "ask plan.csv"} << "plan.csv";
        QTest::newRow("a name typed with its extension is asked about too")
            << QStringList{"plan.txt 3"} << QStringList{"yes"} << QStringList{"show", "ask plan.txt"} << "plan.txt";
        // The dialog comes back with the completed name plan.txt, not with the "plan" typed. The
        // second choice becomes other.txt, which is not there, so no second question follows.
        QTest::newRow("No shows the dialog again at that name")
            << QStringList{"plan 0", "other 0"} << QStringList{"no"}
            << QStringList{"show", "ask plan.txt", "show again at plan.txt 0"} << "other.txt";
        QTest::newRow("No, then Cancel: nothing")
            << QStringList{"plan 1", "cancel"} << QStringList{"no"}
            << QStringList{"show", "ask plan.csv", "show again at plan.csv 1"} << "";
        // No "ask" appears in the journal: a read-only file is turned down without offering to
        // replace it.
        QTest::newRow("a read-only file is refused, the dialog shown again")
            << QStringList{"locked 0", "new 2"} << QStringList{}
            << QStringList{"show", "refuse locked.txt read-only", "show again at locked.txt 0"} << "new.pdf";
        QTest::newRow("a folder that does not exist is refused")
            << QStringList{"gone/plan 0", "cancel"} << QStringList{}
            << QStringList{"show", "refuse gone/plan.txt no folder", "show again at gone/plan.txt 0"} << "";
        QTest::newRow("cancelled at once: nothing is asked")
            << QStringList{"cancel"} << QStringList{} << QStringList{"show"} << "";
    }
    void rounds_until_a_name_passes()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, journal);
        QFETCH(QString, chosen);
        ScriptedRounds rounds(folder.path(), script, answers);
        const std::optional<SaveAsChoice> settled = SettleSaveAs(rounds, kTypes);
        // Compared before the result, so that a wrong order of calls is reported as such and not
        // just as a wrong name.
        QCOMPARE(rounds.journal, journal);
        QCOMPARE(settled.has_value(), !chosen.isEmpty());
        if (settled)
            QCOMPARE(QString::fromStdString(settled->path), folder.filePath(chosen));
    }
};

QTEST_GUILESS_MAIN(TestSaveName)
#include "test_savename.moc"
