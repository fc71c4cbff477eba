// Start-up globals, where the documents are found, file-name tests and the clean-up at the end,
// however the run ends.

#include "core/files/filenames.h"
#include "core/files/safesave.h"
#include "core/program/documentfolders.h"
#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "support/files.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

std::string Touch(const QTemporaryDir& dir, const char* name)
{
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path) << "x";
    return path;
}

// Session folders of the test's own: a tree that counts as installed makes the folder of its
// case log under `dir`, not in /tmp or in the runtime folder of the user running the tests.
SessionFolders SessionIn(const QTemporaryDir& dir)
{
    const std::string temp = dir.filePath("tmp").toStdString();
    fs::create_directories(temp);
    return {"", temp};
}

// What a file system without unnamed files answers.
int RefuseUnnamedFiles(int, mode_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

} // namespace

class TestGlobals : public QObject {
    Q_OBJECT
private slots:
    void version_and_paths()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        InitGlobals(folder, 0.5F);
        const AppGlobals& g = Globals();
        QCOMPARE(g.VersionText, std::string("Calverdon (TM) version 4.1 for Linux"));
        QCOMPARE(g.UserGuidePath, folder + "/Calverdo.txt"); // found nowhere: named beside the program
        QCOMPARE(g.LicensePath, folder + "/License.txt");
        QCOMPARE(g.RateFormat, std::string("###,###,##0.000#"));
        QCOMPARE(g.CaseCount, std::int16_t(0));
        // 9001 x 0.5 = 4500.5 -> 4500 + 1000
        QCOMPARE(g.CaseFilePath, folder + "/CV5500.tmp");
        QVERIFY(g.SessionCaseFolder.empty());

        QCOMPARE(ProgramFolderOf("/"), std::string("/"));
        QCOMPARE(ProgramFolderOf("/opt/x/"), std::string("/opt/x/"));
    }

    void document_folders()
    {
        QCOMPARE(DocumentFolders("/usr/bin/"), (std::vector<std::string>{"/usr/bin/", "/usr/share/calverdon/"}));
        QCOMPARE(DocumentFolders("/opt/calverdon-4.1/bin/"),
                 (std::vector<std::string>{"/opt/calverdon-4.1/bin/", "/opt/calverdon-4.1/share/calverdon/"}));
        QCOMPARE(DocumentFolders("/"), (std::vector<std::string>{"/", "/share/calverdon/"}));
    }

    void documents_looked_up_data()
    {
        QTest::addColumn<QString>("beside"); // what is at bin/<name>: "", "file" or "folder"
        QTest::addColumn<bool>("installed"); // share/calverdon/<name> is a file
        QTest::addColumn<QString>("expected"); // "bin" or "share"
        QTest::newRow("a copy of the program folder") << "file" << false << "bin";
        QTest::newRow("beside the program comes first") << "file" << true << "bin";
        QTest::newRow("an installed tree") << "" << true << "share";
        QTest::newRow("a folder beside the program is no document") << "folder" << true << "share";
        QTest::newRow("found nowhere: named beside the program") << "" << false << "bin";
    }
    void documents_looked_up()
    {
        QFETCH(QString, beside);
        QFETCH(bool, installed);
        QFETCH(QString, expected);

        // Any prefix: an installed tree that was moved still finds its documents.
        QTemporaryDir prefix;
        const std::string bin = prefix.filePath("bin").toStdString();
        const std::string share = prefix.filePath("share/calverdon").toStdString();
        fs::create_directories(bin);
        fs::create_directories(share);
        for (const char* name : {"Calverdo.txt", "License.txt"}) {
            if (beside == "file")
                std::ofstream(bin + "/" + name) << "x";
            else if (beside == "folder")
                fs::create_directory(bin + "/" + name);
            if (installed)
                std::ofstream(share + "/" + name) << "x";
        }
        InitGlobals(bin, 0.5F, SessionIn(prefix));
        const std::string folder = (expected == "bin" ? bin : share) + "/";
        QCOMPARE(Globals().UserGuidePath, folder + "Calverdo.txt");
        QCOMPARE(Globals().LicensePath, folder + "License.txt");
        // Documents from the data folder: an installed tree, whose log is kept elsewhere.
        QCOMPARE(Globals().SessionCaseFolder.starts_with(prefix.filePath("tmp/").toStdString()), expected == "share");
    }

    void each_document_is_looked_for_on_its_own()
    {
        QTemporaryDir prefix;
        const std::string bin = prefix.filePath("bin").toStdString();
        const std::string share = prefix.filePath("share/calverdon").toStdString();
        fs::create_directories(bin);
        fs::create_directories(share);
        std::ofstream(bin + "/Calverdo.txt") << "guide";
        std::ofstream(share + "/License.txt") << "licence";
        InitGlobals(bin, 0.5F, SessionIn(prefix));
        QCOMPARE(Globals().UserGuidePath, bin + "/Calverdo.txt");
        QCOMPARE(Globals().LicensePath, share + "/License.txt");
    }

    void case_log_number_bounds()
    {
        QCOMPARE(CaseLogNumber(0.0F), 1000);
        QCOMPARE(CaseLogNumber(1.0F - 1.0F / 16777216.0F), 10000); // the largest draw below 1
        for (std::uint64_t seed = 0; seed < 2000; ++seed) {
            const float r = DrawUnitRandom(seed * 7919);
            QVERIFY(r >= 0.0F && r < 1.0F);
            const int n = CaseLogNumber(r);
            QVERIFY(n >= 1000 && n <= 10000);
        }
    }

    void a_name_taken_at_start_up_draws_another()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        InitGlobals(folder, 0.0F);
        QCOMPARE(Globals().CaseFilePath, folder + "/CV1000.tmp");

        // A file, a folder or a dangling link under the name drawn: another name, one that
        // is free.
        Touch(dir, "CV1000.tmp");
        fs::create_directory(folder + "/CV10000.tmp");
        fs::create_symlink(folder + "/nowhere", folder + "/CV5500.tmp");
        const QRegularExpression logName(QString::fromStdString("^" + folder + "/CV[0-9]{4,5}\\.tmp$"));
        for (const float r : {0.0F, 1.0F - 1.0F / 16777216.0F, 0.5F}) {
            InitGlobals(folder, r);
            const std::string& drawn = Globals().CaseFilePath;
            QVERIFY2(logName.match(QString::fromStdString(drawn)).hasMatch(), drawn.c_str());
            QVERIFY2(IsNewFileName(drawn), drawn.c_str());
            const int n = std::stoi(drawn.substr(folder.size() + 3));
            QVERIFY(n >= 1000 && n <= 10000);
        }
    }

    void file_name_tests()
    {
        QTemporaryDir dir;
        const std::string plain = Touch(dir, "plain.txt");
        const std::string readOnly = Touch(dir, "readonly.txt");
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
        const std::string hidden = Touch(dir, ".hidden");
        const std::string link = dir.filePath("link.txt").toStdString();
        fs::create_symlink(plain, link);
        const std::string fifo = dir.filePath("fifo").toStdString();
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string missing = dir.filePath("missing.txt").toStdString();

        QVERIFY(IsNewFileName(missing));
        QVERIFY(!IsNewFileName(dir.filePath("mis*.txt").toStdString()));
        QVERIFY(!IsNewFileName(dir.filePath("mis?ing.txt").toStdString()));
        for (const std::string& taken : {plain, readOnly, hidden, link, fifo, dir.path().toStdString()})
            QVERIFY2(!IsNewFileName(taken), taken.c_str());

        QVERIFY(IsPlainExistingFile(plain));
        for (const std::string& other : {readOnly, hidden, link, fifo, missing, dir.path().toStdString()})
            QVERIFY2(!IsPlainExistingFile(other), other.c_str());

        // A document is read through links, and only a regular file is one.
        const std::string chain = dir.filePath("chain.txt").toStdString();
        fs::create_symlink(link, chain);
        const std::string dangling = dir.filePath("dangling.txt").toStdString();
        fs::create_symlink(missing, dangling);
        const std::string toFolder = dir.filePath("folder.txt").toStdString();
        fs::create_symlink(dir.path().toStdString(), toFolder);
        for (const std::string& document : {plain, readOnly, hidden, link, chain})
            QVERIFY2(IsReadableDocument(document), document.c_str());
        for (const std::string& other : {dangling, toFolder, fifo, missing, dir.path().toStdString(), std::string()})
            QVERIFY2(!IsReadableDocument(other), other.c_str());
    }

    void exit_deletes_only_its_own_plain_case_log_with_cases()
    {
        QTemporaryDir dir;
        InitGlobals(dir.path().toStdString(), 0.25F);
        AppGlobals& g = Globals();
        const std::string log = g.CaseFilePath;
        std::ofstream(log) << "case";

        g.CaseCount = 3; // a file this run did not make: another run's log
        DeleteCaseLogAtExit();
        QVERIFY(fs::exists(log));

        g.CaseFileMade = IdentityOf(log); // as if this run had made it
        g.CaseCount = 0; // no case numbered in this run: the file stays
        DeleteCaseLogAtExit();
        QVERIFY(fs::exists(log));

        g.CaseCount = 3;
        fs::permissions(log, fs::perms::owner_write, fs::perm_options::remove);
        DeleteCaseLogAtExit(); // read-only: left in place
        QVERIFY(fs::exists(log));

        fs::permissions(log, fs::perms::owner_write, fs::perm_options::add);
        DeleteCaseLogAtExit();
        QVERIFY(!fs::exists(log));

        // A link where the log was is neither deleted nor followed.
        const std::string target = Touch(dir, "target.txt");
        fs::create_symlink(target, log);
        DeleteCaseLogAtExit();
        QVERIFY(fs::is_symlink(log));
        QVERIFY(fs::exists(target));

        g.CaseFilePath.clear(); // disabled log: nothing to do, no failure
        DeleteCaseLogAtExit();
    }

    void an_end_by_exit_leaves_no_file_of_the_run_data()
    {
        QTest::addColumn<QString>("save"); // how the save in progress writes its file
        QTest::newRow("into a named temporary file (no unnamed files here)") << "named";
        QTest::newRow("into an unnamed file") << "unnamed";
        QTest::newRow("in place, the file having two names") << "in place";
    }
    void an_end_by_exit_leaves_no_file_of_the_run()
    {
        // Qt ends the program with exit(1) when the X connection breaks, wherever it stands:
        // here in the middle of a save, with cases in the log.
        QFETCH(QString, save);
        const test::RuntimeFolder runtime; // where a file written in place keeps its old bytes
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::string report = dir.filePath("report.txt").toStdString();
        test::WriteBytes(report, "old");
        if (save == "in place")
            fs::create_hard_link(report, folder + "/other.txt");
        const QStringList before = test::FolderEntries(folder);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            InitGlobals(folder, 0.5F);
            std::atexit(RemoveRunFilesAtProcessExit);
            AppGlobals& g = Globals();
            test::WriteBytes(g.CaseFilePath, " \r\nCase  1 \r\n");
            g.CaseFileMade = IdentityOf(g.CaseFilePath);
            g.CaseCount = 1;
            if (save == "named")
                OpenUnnamedFilesWith(RefuseUnnamedFiles);
            static SafeSave* const saving = new SafeSave(report); // no scope will end it
            saving->Write("half a new report");
            std::exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QCOMPARE(test::FolderEntries(folder), before);
        QCOMPARE(test::Contents(report), std::string("old"));
        QCOMPARE(runtime.Entries(), std::vector<std::string>{}); // no copy of the old bytes
    }
};

QTEST_GUILESS_MAIN(TestGlobals)
#include "test_globals.moc"
