// Where the case log goes: beside a program the user may write to, else in a private folder
// of the session, which the program makes, makes again when it has gone, and removes at exit
// when it is empty.

#include "core/program/casefolder.h"
#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "core/tvm/caselog.h"
#include "support/privileges.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// A read-only program folder means nothing to root: the tests run as the user nobody then.
[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

mode_t ModeOf(const std::string& path)
{
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

const ShownResult kLoan{{"10,000.00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", "277.06"}, false};

// The folders of one case: a program folder, a runtime folder and a temporary folder.
struct Session {
    QTemporaryDir base;
    std::string program = Path("bin") + "/";
    std::string runtime = Path("run");
    std::string temp = Path("tmp");

    Session()
    {
        fs::create_directory(program);
        fs::create_directory(runtime);
        fs::create_directory(temp);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    }
    ~Session()
    {
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(temp, fs::perms::owner_all, fs::perm_options::add);
    }
    std::string Path(const char* name) const { return base.filePath(QString::fromLatin1(name)).toStdString(); }
    void ReadOnlyProgram() const { fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove); }
    // Starts a run of an installed program: its folder read-only, the runtime folder named.
    AppGlobals& StartInstalled() const
    {
        ReadOnlyProgram();
        InitGlobals(program, 0.5F, {runtime, temp});
        return Globals();
    }
    // The folders of the temporary folder whose names the program gives its own folders.
    QStringList MadeInTemp() const { return QDir(QString::fromStdString(temp)).entryList({"calverdon-*"}, QDir::Dirs); }
};

} // namespace

class TestCaseFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
    }

    void the_folder_chosen_data()
    {
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<QString>("runtimeDir"); // "<run>" for the runtime folder of the case
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<QString>("occupant"); // what already holds <run>/calverdon
        QTest::addColumn<QString>("expected"); // "program", "runtime" or "temp"

        QTest::newRow("a program folder the user may write keeps the log") << true << "<run>" << 0700 << ""
                                                                           << "program";
        QTest::newRow("installed: the runtime folder of the session") << false << "<run>" << 0700 << ""
                                                                      << "runtime";
        QTest::newRow("installed: the runtime folder made by an earlier run")
            << false << "<run>" << 0700 << "folder 0700"
            << "runtime";
        QTest::newRow("no runtime folder named") << false << "" << 0700 << ""
                                                 << "temp";
        QTest::newRow("a relative runtime folder") << false << "run" << 0700 << ""
                                                   << "temp";
        QTest::newRow("a runtime folder others may enter") << false << "<run>" << 0755 << ""
                                                           << "temp";
        QTest::newRow("a runtime folder that does not exist") << false << "<run>/gone" << 0700 << ""
                                                              << "temp";
        QTest::newRow("a file at the name") << false << "<run>" << 0700 << "file"
                                            << "temp";
        QTest::newRow("a link at the name") << false << "<run>" << 0700 << "link"
                                            << "temp";
        QTest::newRow("a folder at the name that others may enter") << false << "<run>" << 0700 << "folder 0755"
                                                                    << "temp";
    }
    void the_folder_chosen()
    {
        QFETCH(bool, programWritable);
        QFETCH(QString, runtimeDir);
        QFETCH(int, runtimeMode);
        QFETCH(QString, occupant);
        QFETCH(QString, expected);

        Session s;
        if (!programWritable)
            s.ReadOnlyProgram();
        fs::permissions(s.runtime, static_cast<fs::perms>(runtimeMode), fs::perm_options::replace);
        const std::string named = s.runtime + "/calverdon";
        if (occupant == "file")
            std::ofstream(named) << "x";
        else if (occupant == "link")
            fs::create_directory_symlink(s.temp, named);
        else if (occupant.startsWith("folder")) {
            fs::create_directory(named);
            fs::permissions(named, static_cast<fs::perms>(occupant.endsWith("0700") ? 0700 : 0755),
                            fs::perm_options::replace);
        }

        const CaseFolder chosen = ChooseCaseFolder(
            s.program, {runtimeDir.replace("<run>", QString::fromStdString(s.runtime)).toStdString(), s.temp});
        if (expected == "program") {
            QCOMPARE(chosen.Folder, s.program);
            QVERIFY(!chosen.InSession);
            QVERIFY(!fs::exists(named));
        } else if (expected == "runtime") {
            QCOMPARE(chosen.Folder, named + "/");
            QVERIFY(chosen.InSession);
            QCOMPARE(ModeOf(named), mode_t(0700));
        } else {
            QCOMPARE(s.MadeInTemp().size(), 1);
            QCOMPARE(chosen.Folder, s.temp + "/" + s.MadeInTemp().front().toStdString() + "/");
            QVERIFY(chosen.InSession);
            QCOMPARE(ModeOf(chosen.Folder), mode_t(0700));
        }
        if (expected != "temp")
            QVERIFY(s.MadeInTemp().isEmpty());
    }

    void an_installed_tree_keeps_no_log_in_its_program_folder()
    {
        // Root may write to /usr/bin, yet an installed program's log still goes to the
        // session. The tree is told by its documents: in share/calverdon, none beside bin/.
        Session s;
        const std::string share = s.Path("share/calverdon");
        fs::create_directories(share);
        for (const char* name : {"/Calverdo.txt", "/License.txt"})
            std::ofstream(share + name) << "x";
        InitGlobals(s.program, 0.5F, {s.runtime, s.temp});
        QCOMPARE(Globals().SessionCaseFolder, s.runtime + "/calverdon/");
        QVERIFY(fs::is_empty(s.program));

        // The same program with its documents beside it is a copy of the program folder.
        for (const char* name : {"Calverdo.txt", "License.txt"})
            std::ofstream(s.program + name) << "x";
        InitGlobals(s.program, 0.5F, {s.runtime, s.temp});
        QVERIFY(Globals().SessionCaseFolder.empty());
        QCOMPARE(Globals().CaseFilePath, s.program + "CV5500.tmp");
    }

    void the_temporary_folder_falls_back_to_tmp()
    {
        Session s;
        s.ReadOnlyProgram();
        fs::permissions(s.temp, fs::perms::owner_write, fs::perm_options::remove);
        const CaseFolder chosen = ChooseCaseFolder(s.program, {"", s.temp});
        QVERIFY(chosen.InSession);
        QVERIFY2(QRegularExpression("^/tmp/calverdon-[A-Za-z0-9]{6}/$")
                     .match(QString::fromStdString(chosen.Folder))
                     .hasMatch(),
                 chosen.Folder.c_str());
        QCOMPARE(ModeOf(chosen.Folder), mode_t(0700));
        RemoveCaseFolderAtExit(chosen.Folder);
        QVERIFY(!fs::exists(chosen.Folder));
    }

    void a_run_logs_in_the_session_folder_and_leaves_nothing()
    {
        Session s;
        AppGlobals& g = s.StartInstalled();
        const std::string folder = s.runtime + "/calverdon/";
        QCOMPARE(g.SessionCaseFolder, folder);
        QCOMPARE(g.CaseFilePath, folder + "CV5500.tmp");

        QVERIFY(RecordCase(g, kLoan, {}));
        QVERIFY(fs::is_regular_file(g.CaseFilePath));
        QVERIFY(fs::is_empty(s.program));

        DeleteCaseLogAtExit();
        RemoveCaseFolderAtExit(g.SessionCaseFolder);
        QVERIFY(!fs::exists(folder));
        QVERIFY(fs::exists(s.runtime)); // the session's own folder stays
    }

    void the_folder_stays_while_it_holds_a_file()
    {
        Session s;
        AppGlobals& g = s.StartInstalled();
        const std::string other = g.SessionCaseFolder + "CV1234.tmp"; // the log of another run
        std::ofstream(other) << "case";
        QVERIFY(RecordCase(g, kLoan, {}));
        DeleteCaseLogAtExit();
        RemoveCaseFolderAtExit(g.SessionCaseFolder);
        QVERIFY(!fs::exists(g.CaseFilePath));
        QVERIFY(fs::exists(other));
    }

    void a_folder_removed_by_another_run_is_made_again()
    {
        Session s;
        AppGlobals& g = s.StartInstalled();
        // Another run ended while the shared folder was empty and removed it.
        fs::remove(g.SessionCaseFolder);
        QVERIFY(RecordCase(g, kLoan, {}));
        QCOMPARE(ModeOf(g.SessionCaseFolder), mode_t(0700));
        QVERIFY(fs::is_regular_file(g.CaseFilePath));
    }

    void a_folder_replaced_by_a_link_is_not_written_through()
    {
        Session s;
        AppGlobals& g = s.StartInstalled();
        const std::string folder = s.runtime + "/calverdon";
        fs::remove(folder);
        fs::create_directory_symlink(s.temp, folder);
        try {
            RecordCase(g, kLoan, {});
            QFAIL("the case was written through the link");
        } catch (const std::runtime_error& failure) {
            QCOMPARE(std::string(failure.what()), folder + " is not a private folder of this user.");
        }
        QCOMPARE(g.CaseCount, std::int16_t(1)); // the number is used up, as for any failed case
        QVERIFY(fs::is_empty(s.temp));
    }
};

QTEST_GUILESS_MAIN(TestCaseFolder)
#include "test_casefolder.moc"
