// Saving into a folder that other users share (sticky and writable by all, as /tmp is): what
// another user has put there is neither followed nor replaced, whatever the system's own
// protection settings, and the user's own entries keep working. The saves run as real
// users: root, and files of another user made by a child process with that user's number.

#include "core/files/safesave.h"
#include "core/files/savetarget.h"
#include "support/files.h"
#include "support/privileges.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

using test::Contents;
using test::FolderEntries;
using test::WriteBytes;

uid_t OwnerOf(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

// Makes a folder with `mode` owned by `owner` that every user can reach: under /tmp, not
// under the build tree, which may lie in a folder of root's alone.
std::string MakeFolder(mode_t mode, uid_t owner)
{
    std::string name = "/tmp/calverdon-shared-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr || ::chown(name.c_str(), owner, owner) != 0
        || ::chmod(name.c_str(), mode) != 0)
        return {};
    return name;
}

// A file that any user may write, as its maker leaves it.
void WriteOpenFile(const std::string& path, const std::string& bytes)
{
    WriteBytes(path, bytes);
    fs::permissions(path, static_cast<fs::perms>(0666));
}

// The failure `description` says, PATH naming `path` and USER the user `user`.
QString Described(const QString& description, const std::string& path, uid_t user)
{
    return QString(description)
        .replace("PATH", QString::fromStdString(path))
        .replace("USER", "user " + QString::number(user));
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
    uid_t other = 0; // another user, who shares the folder
    std::string shared; // a folder like /tmp
    QTemporaryDir system; // stands for /etc: a folder of root's

private slots:
    void initTestCase() { other = test::UnusedUserId(); }
    void cleanup()
    {
        if (!shared.empty())
            fs::remove_all(shared);
        shared.clear();
        for (const QString& name : QDir(system.path()).entryList(QDir::Files | QDir::Hidden))
            fs::remove(system.filePath(name).toStdString());
    }

    void follows_and_replaces_as_the_kernel_allows_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("ownedByFolderOwner"); // else by another user
        QTest::addColumn<bool>("allowed");
        QTest::newRow("a private folder: anything") << 0700 << false << true;
        QTest::newRow("a folder others may write, not sticky: anything") << 0777 << false << true;
        QTest::newRow("a sticky folder only its owner may write: anything") << 01755 << false << true;
        QTest::newRow("a sticky folder others may write: not another user's") << 01777 << false << false;
        QTest::newRow("a sticky folder its group may write: not another user's") << 01770 << false << false;
        QTest::newRow("a sticky folder others may write: the folder owner's") << 01777 << true << true;
    }
    void follows_and_replaces_as_the_kernel_allows()
    {
        // The decision alone, for every user: the saves below need root to make a second user.
        QFETCH(int, folderMode);
        QFETCH(bool, ownedByFolderOwner);
        QFETCH(bool, allowed);
        struct stat folder {};
        folder.st_mode = S_IFDIR | static_cast<mode_t>(folderMode);
        folder.st_uid = 100;
        const uid_t user = 200;
        QCOMPARE(SharedFolderAllows(folder, ownedByFolderOwner ? 100 : 300, user), allowed);
        QVERIFY(SharedFolderAllows(folder, user, user)); // the user's own: always
    }

    void every_save_keeps_to_the_rules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("description"); // PATH: the target; USER: the other user; "": saved
        for (const char* type : test::kSaveTypes) {
            QTest::addRow("%s: another user's link to a system file is not followed", type)
                << type << "their link"
                << "PATH is a symbolic link owned by USER in a shared folder: it is not followed.";
            QTest::addRow("%s: another user's link to no file makes none", type)
                << type << "their dangling link"
                << "PATH is a symbolic link owned by USER in a shared folder: it is not followed.";
            QTest::addRow("%s: another user's file that anyone may write is not replaced", type)
                << type << "their file"
                << "PATH is a file owned by USER in a shared folder: it is not replaced.";
            QTest::addRow("%s: a second name of a system file: the name alone is replaced", type) << type << "hard link"
                                                                                                  << "";
            QTest::addRow("%s: the user's own link is followed", type) << type << "own link"
                                                                       << "";
            QTest::addRow("%s: the user's own file is replaced", type) << type << "own file"
                                                                       << "";
            QTest::addRow("%s: in the other user's own shared folder, their link is followed", type)
                << type << "folder owner's link"
                << "";
        }
    }
    void every_save_keeps_to_the_rules()
    {
        QFETCH(QString, type);
        QFETCH(QString, setup);
        QFETCH(QString, description);
        if (::geteuid() != 0)
            QSKIP("needs root: makes the files of another user");
        const bool theirFolder = setup == "folder owner's link";
        shared = MakeFolder(01777, theirFolder ? other : 0);
        QVERIFY(!shared.empty());
        const std::string target = shared + "/loan.txt";
        const std::string victim = system.filePath("victim.conf").toStdString();
        const std::string mine = shared + "/mine.txt";
        const std::string old = "keep me\n";
        WriteBytes(victim, old);
        std::string planted;
        if (setup == "their link" || setup == "folder owner's link") {
            const std::string pointsTo = theirFolder ? mine : victim;
            if (theirFolder)
                planted = test::RunAs(other, [&] { WriteBytes(mine, old); });
            planted += test::RunAs(other, [&] { fs::create_symlink(pointsTo, target); });
        } else if (setup == "their dangling link") {
            planted = test::RunAs(other,
                                  [&] { fs::create_symlink(system.filePath("new.conf").toStdString(), target); });
        } else if (setup == "their file") {
            planted = test::RunAs(other, [&] { WriteOpenFile(target, old); });
        } else if (setup == "own link") {
            WriteBytes(mine, old);
            fs::create_symlink(mine, target);
        } else if (setup == "own file") {
            WriteBytes(target, old);
        } else if (setup == "hard link") {
            // What another user can make where the system does not protect hard links.
            fs::create_hard_link(victim, target);
        }
        QCOMPARE(planted, std::string());
        const QStringList before = FolderEntries(shared);

        const std::string failure = test::SaveAs(type.toStdString(), target);
        QCOMPARE(QString::fromStdString(failure), Described(description, target, other));
        QCOMPARE(Contents(victim), old);
        QCOMPARE(FolderEntries(system.path().toStdString()), QStringList{"victim.conf"});
        QCOMPARE(FolderEntries(shared), before);
        if (!description.isEmpty()) {
            if (setup == "their file") {
                QCOMPARE(Contents(target), old);
                QCOMPARE(OwnerOf(target), other);
            }
        } else {
            const bool followed = setup == "own link" || theirFolder;
            const std::string saved = followed ? mine : target;
            QVERIFY(Contents(saved).size() > old.size());
            QCOMPARE(OwnerOf(saved), theirFolder ? other : 0); // the owner of the file replaced
            QCOMPARE(fs::is_symlink(target), followed);
        }
    }

    void a_user_saves_among_the_files_of_others_data()
    {
        QTest::addColumn<QString>("owner"); // of the file at the name: the user, root (the folder's owner), another
        QTest::addColumn<QString>("description");
        QTest::newRow("the user's own file is replaced") << "user"
                                                         << "";
        QTest::newRow("the folder owner's file that the user may write is written in place") << "root"
                                                                                             << "";
        QTest::newRow("another user's file that the user may write is not replaced")
            << "other"
            << "PATH is a file owned by USER in a shared folder: it is not replaced.";
    }
    void a_user_saves_among_the_files_of_others()
    {
        // Not root, the user may not rename over the file of the folder's owner: the sticky
        // bit keeps that name. A file the user may write is then written where it is.
        QFETCH(QString, owner);
        QFETCH(QString, description);
        if (::geteuid() != 0)
            QSKIP("needs root: makes the files of two other users");
        shared = MakeFolder(01777, 0);
        QVERIFY(!shared.empty());
        const uid_t user = test::UnusedUserId();
        const std::string target = shared + "/loan.txt";
        const std::string old = "keep me\n";
        const uid_t fileOwner = owner == "user" ? user : owner == "root" ? 0 : other;
        QCOMPARE(test::RunAs(fileOwner, [&] { WriteOpenFile(target, old); }), std::string());

        // The temporary folder of that user, where the copy of a file written in place goes.
        const std::string temporary = MakeFolder(0700, user);
        QVERIFY(!temporary.empty());
        const std::string failure = test::RunAs(user, [&] {
            ::unsetenv("XDG_RUNTIME_DIR");
            ::setenv("TMPDIR", temporary.c_str(), 1);
            SaveFileBytes(target, "new content\n");
        });
        const QStringList left = FolderEntries(temporary);
        fs::remove_all(temporary);
        QCOMPARE(QString::fromStdString(failure), Described(description, target, other));
        QCOMPARE(Contents(target), description.isEmpty() ? std::string("new content\n") : old);
        QCOMPARE(OwnerOf(target), fileOwner);
        QCOMPARE(FolderEntries(shared), QStringList{"loan.txt"});
        QCOMPARE(left, QStringList{});
    }
};

QTEST_MAIN(TestSharedFolder)
#include "test_sharedfolder.moc"
