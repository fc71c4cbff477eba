// Saving through a temporary file beside the target: what is replaced and how, what is
// refused without being opened, and the old file surviving every failure.

#include "core/files/safesave.h"
#include "support/files.h"
#include "support/privileges.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// The call runs as this variable is initialised, before the main function that QTEST_GUILESS_MAIN
// makes, so the test functions below all start after it. The variable itself is not read again,
// hence maybe_unused.
[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

using test::Contents;
using test::FolderEntries;
using test::WriteBytes;

// The description of the failure of saving `bytes` at `path`, or nullopt.
std::optional<std::string> FailureOf(const std::string& path, const std::string& bytes)
{
    // Only std::runtime_error and what derives from it, such as std::filesystem::filesystem_error,
    // becomes a description; an exception of another kind leaves this helper and ends the test
    // differently.
    try {
        SaveFileBytes(path, bytes);
    } catch (const std::runtime_error& failure) {
        // The text is copied into the optional's string here, because what() points into the
        // exception, which is gone after the handler.
        return failure.what();
    }
    return std::nullopt;
}

// Masks the file type out of st_mode and keeps the permission, set-id and sticky bits: 0100640
// becomes 0640. A failed stat gives 0, which matches none of the modes the tests expect. Links are
// followed.
mode_t Mode(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// While it lives, a file may grow to `bytes` at most: writing past it fails (EFBIG).
class FileSizeLimit {
public:
    // The limit holds for the whole process and for every file it writes, so an object of this
    // class should live only around the writes under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write crosses the limit. Once it is ignored,
        // the write returns EFBIG instead, which is the error the test wants to see described.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without any privilege.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Runs during unwinding too, so an exception from a refused write cannot leave the limit on
    // for later tests.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// 13 bytes, far fewer than the old contents used below, so old bytes left behind a short overwrite
// would show in the comparison.
const std::string kNew = "new content\r\n";

// What a file system without unnamed files answers (RefuseUnnamedFiles).
int refused = EOPNOTSUPP;
// Stands in for the call that opens an unnamed file. It reads `refused` when called, so a test
// sets that variable before the save; a test that doesn't gets the value last stored there.
int RefuseUnnamedFiles(int, mode_t)
{
    // Fails as open(2) does, with the reason in errno and -1 as the result, so the caller can
    // choose its way by the error.
    errno = refused;
    return -1;
}

// Finds out by trying: O_TMPFILE makes a file without a name in `folder`, and it vanishes when its
// descriptor is closed, so the probe leaves no entry behind. Any failure to open counts as no.
bool UnnamedFilesIn(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The attribute `name` of the file at `path`; empty when it has none.
std::string Attribute(const std::string& path, const char* name)
{
    // An attribute longer than these 4096 bytes makes getxattr fail with ERANGE, and the function
    // then returns an empty string, the same as for a missing attribute.
    std::string value(4096, '\0');
    const ssize_t length = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return value;
}

// The attribute that holds a file's access control list, and a list in the form the
// system keeps it: the owner, `user` and the group may read and write, others nothing.
constexpr const char* kAclName = "system.posix_acl_access";
// Builds the bytes by hand: a header of 4, then five entries of 8 each (tag 2, permissions 2, id
// 4), 44 bytes in all. A save that keeps the list must give back exactly these.
std::string AccessList(uid_t user)
{
    std::string list;
    // Appends the lowest `bytes` bytes of `value`, low byte first, whatever the byte order of the
    // machine: put(6, 2) adds 06 00.
    auto put = [&list](std::uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            list += static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    // Fills the id field of the entries that name no particular user or group; only the second
    // entry carries a real id.
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    put(2, 4); // the form's version
    // Each row is tag, permissions, id, in ascending order of tags as the system requires: owner,
    // named user, group, mask, others. A list that names a user must also have the mask, the
    // fourth row. Permission 6 is read and write.
    const std::uint32_t entries[][3] = {
        {0x01, 6, kNoId}, {0x02, 6, user}, {0x04, 6, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return list;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot with a _data partner once for
// each row of its table. A failed QCOMPARE or QVERIFY returns from the slot at once, so whatever a
// test changes for the process or the folder is put back before its first check of the outcome.
class TestSafeSave : public QObject {
    Q_OBJECT
private slots:
    void saves_whole_files_data()
    {
        // The word picks the branch in saves_whole_files that prepares the folder; an empty word
        // matches none of them, so the name is free.
        QTest::addColumn<QString>("setup"); // what is at the name "target" before
        QTest::addColumn<QString>("saved"); // the file that holds the new content
        QTest::addColumn<QStringList>("after"); // the folder's entries afterwards
        QTest::newRow("a new file") << ""
                                    << "target" << QStringList{"target"};
        QTest::newRow("a longer file is replaced whole") << "file"
                                                         << "target" << QStringList{"target"};
        QTest::newRow("a link: the file it points to is replaced, the link stays")
            << "link"
            << "real" << QStringList{"real", "target"};
        QTest::newRow("a relative link into a subfolder") << "relative link"
                                                          << "sub/real" << QStringList{"sub", "target"};
        QTest::newRow("a chain of two links") << "chain"
                                              << "real" << QStringList{"middle", "real", "target"};
        QTest::newRow("a dangling link: the file it names is made") << "dangling link"
                                                                    << "real" << QStringList{"real", "target"};
        // Renaming a new file over `target` would leave `other` with the old bytes, so this row
        // passes only if the content goes into the existing file.
        QTest::newRow("a file with another hard link: the new content under both names")
            << "hard link"
            << "other" << QStringList{"other", "target"};
        QTest::newRow("a file this user may write in a folder this user may not") << "read-only folder"
                                                                                  << "target" << QStringList{"target"};
    }
    // Prepares the folder, saves through the name `target`, then reads the result both through
    // that name and through the file expected to hold it. The list of entries shows that no link
    // was lost and no temporary file stayed.
    void saves_whole_files()
    {
        QFETCH(QString, setup);
        QFETCH(QString, saved);
        QFETCH(QStringList, after);
        // Where permission bits do not bind the process, the folder would accept a new file and
        // the row would no longer test what its name says.
        if (setup == "read-only folder" && !test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        const test::RuntimeFolder runtime; // where a file written in place keeps its old bytes
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        const std::string target = folder + "target";
        // 5000 bytes against 13 new ones: overwriting without truncating would leave 4987 of them
        // at the end.
        const std::string old(5000, 'x');
        if (setup == "file") {
            WriteBytes(target, old);
        } else if (setup == "link") {
            WriteBytes(folder + "real", old);
            fs::create_symlink(folder + "real", target);
        } else if (setup == "relative link") {
            fs::create_directory(folder + "sub");
            WriteBytes(folder + "sub/real", old);
            // A relative link is resolved from the folder that holds it, not from the working
            // directory, so a save that takes the text "sub/real" as it stands would look in the
            // wrong place.
            fs::create_symlink("sub/real", target);
        } else if (setup == "chain") {
            WriteBytes(folder + "real", old);
            fs::create_symlink("real", folder + "middle");
            fs::create_symlink("middle", target);
        } else if (setup == "dangling link") {
            fs::create_symlink("real", target);
        } else if (setup == "hard link") {
            WriteBytes(target, old);
            fs::create_hard_link(target, folder + "other");
        } else if (setup == "read-only folder") {
            WriteBytes(target, old);
            // Read and search without write: the file can still be opened, but no entry can be
            // added, renamed or removed, so no temporary file can be put beside it.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }

        const std::optional<std::string> failure = FailureOf(target, kNew);
        // Done before the checks, since a failed one returns at once and QTemporaryDir could not
        // empty a folder that is still read-only.
        fs::permissions(folder, fs::perms::owner_all);
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(Contents(target), kNew);
        QCOMPARE(Contents(folder + saved.toStdString()), kNew);
        QCOMPARE(FolderEntries(dir.path()), after);
        // Covers "link", "relative link", "dangling link" and "chain". "hard link" has the same
        // ending but makes no symbolic link, so it is taken out.
        if ((setup.endsWith("link") && setup != "hard link") || setup == "chain")
            QVERIFY(fs::is_symlink(target));
        if (setup == "relative link")
            QCOMPARE(FolderEntries(dir.filePath("sub")), QStringList{"real"});
        // Whether the file was replaced or written in place, a finished save must leave no copy of
        // the old bytes in the runtime folder.
        QCOMPARE(runtime.Entries(), std::vector<std::string>{});
    }

    void keeps_the_permission_bits_data()
    {
        QTest::addColumn<int>("before"); // -1: no file before
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("after");
        QTest::newRow("a file only its owner and group may read") << 0640 << 022 << 0640;
        // A file created with 0666 under umask 022 comes out as 0644, so the result 0666 needs the
        // old bits to be set explicitly.
        QTest::newRow("a file others may write, umask or not") << 0666 << 022 << 0666;
        QTest::newRow("an executable script") << 0755 << 077 << 0755;
        // 0666 with the bits of 022 cleared is 0644; in the next row, with 077 cleared, it is
        // 0600.
        QTest::newRow("a new file gets 0666 less the umask") << -1 << 022 << 0644;
        QTest::newRow("a new file under a strict umask") << -1 << 077 << 0600;
    }
    void keeps_the_permission_bits()
    {
        QFETCH(int, before);
        QFETCH(int, umask);
        QFETCH(int, after);
        QTemporaryDir dir;
        const std::string target = dir.filePath("target").toStdString();
        if (before >= 0) {
            WriteBytes(target, "old");
            // Set by a separate change of mode, which the umask does not touch, so the old file
            // has exactly the bits of the row.
            fs::permissions(target, static_cast<fs::perms>(before));
        }
        // The umask belongs to the whole process. It is changed for the save alone and put back
        // before any check can return.
        const mode_t saved = ::umask(static_cast<mode_t>(umask));
        const std::optional<std::string> failure = FailureOf(target, kNew);
        ::umask(saved);
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(Mode(target), static_cast<mode_t>(after));
        QCOMPARE(Contents(target), kNew);
    }

    void refuses_what_it_must_not_replace_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("description"); // PATH stands for the target
        QTest::newRow("a folder") << "folder"
                                  << "Cannot create PATH: Is a directory.";
        QTest::newRow("a pipe without a reader, which would block an open") << "pipe"
                                                                            << "PATH is not an ordinary file.";
        // With a reader present, opening the pipe for writing would succeed and the bytes would go
        // down the pipe, so the refusal can't come from a failed open.
        QTest::newRow("a pipe with a reader") << "pipe+reader"
                                              << "PATH is not an ordinary file.";
        QTest::newRow("a link to a pipe") << "link to pipe"
                                          << "PATH is not an ordinary file.";
        QTest::newRow("a folder that does not exist") << "missing folder"
                                                      << "Cannot create PATH: No such file or directory.";
        QTest::newRow("a link that loops") << "loop"
                                           << "Cannot create PATH: Too many levels of symbolic links.";
        QTest::newRow("a file this user may not write") << "read-only file"
                                                        << "Cannot create PATH: Permission denied.";
        QTest::newRow("a new file in a folder this user may not write: the folder is named")
            << "read-only folder"
            << "Cannot create a file in FOLDER: Permission denied.";
        // Writing in place is the only way left in such a folder, and it must first keep the old
        // bytes; with write permission alone they can't be read.
        QTest::newRow("a write-only file in a folder this user may not write: no copy of it can be kept")
            << "write-only file in read-only folder"
            << "Cannot create PATH: Permission denied.";
    }
    void refuses_what_it_must_not_replace()
    {
        QFETCH(QString, setup);
        QFETCH(QString, description);
        if (setup.contains("read-only") && !test::PermissionsApply())
            QSKIP("file permissions do not apply to this process");
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        std::string target = folder + "target";
        int reader = -1;
        if (setup == "folder") {
            fs::create_directory(target);
        } else if (setup.contains("pipe")) {
            const std::string pipe = folder + "pipe";
            QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
            // O_NONBLOCK lets the reading end open at once though nobody writes yet; without it
            // this call would wait forever.
            if (setup == "pipe+reader")
                reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            if (setup == "link to pipe")
                fs::create_symlink(pipe, target);
            else
                target = pipe;
        } else if (setup == "missing folder") {
            target = folder + "missing/target";
        } else if (setup == "loop") {
            // The link names itself, so following it never reaches a file and the system answers
            // ELOOP.
            fs::create_symlink("target", target);
        } else if (setup == "read-only file") {
            WriteBytes(target, "old");
            fs::permissions(target, fs::perms::owner_read);
        } else if (setup == "read-only folder") {
            WriteBytes(folder + "other", "old");
            fs::permissions(dir.path().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
        } else if (setup == "write-only file in read-only folder") {
            WriteBytes(target, "old");
            fs::permissions(target, fs::perms::owner_write);
            fs::permissions(dir.path().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        // Taken after the setup and before the save, so a leftover temporary file shows as a
        // difference. The read-only folders can still be listed, as they keep the read bit.
        const QStringList before = FolderEntries(dir.path());

        const std::optional<std::string> failure = FailureOf(target, kNew);
        if (reader >= 0)
            ::close(reader);
        fs::permissions(dir.path().toStdString(), fs::perms::owner_all);
        // The message must name the path the caller gave: for the link to a pipe that is the link,
        // not the pipe behind it.
        QCOMPARE(failure,
                 QString(description)
                     .replace("PATH", QString::fromStdString(target))
                     .replace("FOLDER", dir.path())
                     .toStdString());
        QCOMPARE(FolderEntries(dir.path()), before);
        if (setup == "read-only file")
            QCOMPARE(Contents(target), std::string("old"));
    }

    void a_failure_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("before"); // what is at the name: nothing, a file, a file of two names
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("description"); // PATH stands for the target
        // Three states of the name times three faults give nine rows; the second text only
        // completes the row's name.
        const std::pair<const char*, const char*> befores[] = {
            {"", "no file is left"}, {"file", "the old file stays"}, {"hard link", "both names keep the old bytes"}};
        for (const auto& [before, outcome] : befores) {
            QTest::addRow("file size limit reached: %s", outcome) << before << "limit"
                                                                  << "Cannot write to PATH: File too large.";
            QTest::addRow("given up before it is complete: %s", outcome) << before << "abandoned"
                                                                         << "";
            QTest::addRow("given up while it goes to the disk: %s", outcome) << before << "flushing"
                                                                             << "";
        }
    }
    // Uses SafeSave step by step, since the faults strike between its calls. In each case the
    // object is destroyed by unwinding without a completed Commit, and the folder must then look
    // as it did before.
    void a_failure_keeps_the_old_file()
    {
        QFETCH(QString, before);
        QFETCH(QString, fault);
        QFETCH(QString, description);
        const test::RuntimeFolder runtime;
        QTemporaryDir dir;
        const std::string target = dir.filePath("target").toStdString();
        const std::string other = dir.filePath("other").toStdString();
        const std::string old(3000, 'o');
        if (!before.isEmpty())
            WriteBytes(target, old);
        if (before == "hard link")
            fs::create_hard_link(target, other);
        const QStringList entries = FolderEntries(dir.path());

        std::string what;
        try {
            SafeSave file(target);
            if (fault == "limit") {
                // The first 2500 bytes fit under 4000, the second 2500 would reach 5000. The error
                // may come from a Write or from Commit, as both are inside the try. The limit ends
                // with this block, before `file` is destroyed.
                const FileSizeLimit limit(4000);
                file.Write(std::string(2500, 'n'));
                file.Write(std::string(2500, 'n'));
                file.Commit();
            } else if (fault == "flushing") {
                file.Write(std::string(5000, 'n'));
                // The function given to Commit throws, and the save must be given up even at this
                // late point, with the exception reaching the caller as it was thrown.
                file.Commit([] { throw std::runtime_error(""); }); // the program exits meanwhile
            } else {
                file.Write(std::string(800, 'n'));
                throw std::runtime_error(""); // the caller fails between two writes
            }
        } catch (const std::runtime_error& failure) {
            what = failure.what();
        }
        QCOMPARE(QString::fromStdString(what), QString(description).replace("PATH", QString::fromStdString(target)));
        QCOMPARE(FolderEntries(dir.path()), entries);
        if (!before.isEmpty())
            QCOMPARE(Contents(target), old);
        if (before == "hard link")
            QCOMPARE(Contents(other), old);
        QCOMPARE(runtime.Entries(), std::vector<std::string>{}); // the copy of the old bytes is gone
    }

    void keeps_the_extended_attributes_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a new file takes the old one's place") << "new file";
        QTest::newRow("a named new file, where unnamed ones are refused") << "named";
        QTest::newRow("a file of two names, written in place") << "in place";
    }
    void keeps_the_extended_attributes()
    {
        QFETCH(QString, way);
        QTemporaryDir dir;
        const std::string target = dir.filePath("target").toStdString();
        WriteBytes(target, "old");
        // The group's bits equal the mask of the access list set below, so adding the list leaves
        // the mode at 0660.
        fs::permissions(target, static_cast<fs::perms>(0660));
        if (way == "in place")
            fs::create_hard_link(target, dir.filePath("other").toStdString());
        const std::string note = "kept";
        // Another id than the owner's, so the entry grants something the plain mode bits cannot
        // express and must be carried over as a list.
        const std::string acl = AccessList(::getuid() + 1);
        if (::setxattr(target.c_str(), "user.note", note.data(), note.size(), 0) != 0
            || ::setxattr(target.c_str(), kAclName, acl.data(), acl.size(), 0) != 0)
            QSKIP(("the test folder's file system keeps no attributes: " + std::string(std::strerror(errno))).c_str());
        // Installs the refusing call only for "named" and returns the one in use before, which is
        // put back right after the save so that later tests are not affected.
        const OpenUnnamedCall system = OpenUnnamedFilesWith(way == "named" ? RefuseUnnamedFiles : nullptr);

        const std::optional<std::string> failure = FailureOf(target, kNew);
        OpenUnnamedFilesWith(system);
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(Contents(target), kNew);
        QCOMPARE(Attribute(target, "user.note"), note);
        QCOMPARE(Attribute(target, kAclName), acl);
        QCOMPARE(Mode(target), static_cast<mode_t>(0660)); // the list's mask is the group's bits
    }

    void nothing_shows_until_the_file_is_complete_data()
    {
        QTest::addColumn<int>("refusal"); // what the file system answers to an unnamed file; 0: none
        QTest::newRow("an unnamed file") << 0;
        QTest::newRow("a file system without unnamed files: a hidden file") << EOPNOTSUPP;
        QTest::newRow("a kernel that does not know them: a hidden file") << EISDIR;
    }
    void nothing_shows_until_the_file_is_complete()
    {
        QFETCH(int, refusal);
        QTemporaryDir dir;
        if (refusal == 0 && !UnnamedFilesIn(dir.path()))
            QSKIP("the test folder's file system has no unnamed files");
        const std::string target = dir.filePath("target").toStdString();
        WriteBytes(target, "old");
        // 0640 differs from the 0644 a new file gets under the common umask 022, so the last check
        // tells whether the old mode was taken over.
        fs::permissions(target, static_cast<fs::perms>(0640));
        refused = refusal;
        const OpenUnnamedCall system = OpenUnnamedFilesWith(refusal != 0 ? RefuseUnnamedFiles : nullptr);

        QStringList whileWritten;
        std::optional<std::string> failure;
        try {
            // SafeSave is used directly here, because the folder must be listed between Write and
            // Commit, while the new file is unfinished.
            SafeSave file(target);
            file.Write(kNew);
            whileWritten = FolderEntries(dir.path());
            file.Commit();
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
        OpenUnnamedFilesWith(system);
        QCOMPARE(failure, std::nullopt);
        if (refusal == 0) {
            QCOMPARE(whileWritten, QStringList{"target"});
        } else {
            // The target and one temporary file. Its name starts with a dot, so it is hidden, and
            // it comes first in the listing.
            QCOMPARE(whileWritten.size(), 2);
            QVERIFY(whileWritten.front().startsWith(".target."));
        }
        QCOMPARE(FolderEntries(dir.path()), QStringList{"target"});
        QCOMPARE(Contents(target), kNew);
        QCOMPARE(Mode(target), static_cast<mode_t>(0640));
    }

    void a_killed_save_leaves_nothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a new name stays free") << false;
        QTest::newRow("the old file stays") << true;
    }
    void a_killed_save_leaves_nothing()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        if (!UnnamedFilesIn(dir.path()))
            QSKIP("the test folder's file system has no unnamed files");
        const std::string target = dir.filePath("report.txt").toStdString();
        const std::string old = "the old report\n";
        if (existing)
            WriteBytes(target, old);
        const QStringList before = FolderEntries(dir.path());

        // The save runs in a child that tells when it is well under way and then waits to be
        // killed, as the program is when its session ends without a word.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child must leave by _exit or by a signal. Returning would run the rest of the test
        // twice, and destroying its copy of `dir` would delete the folder the parent is about to
        // check.
        if (child == 0) {
            ::close(ready[0]);
            try {
                SafeSave file(target);
                // Sixteen pieces of 1 MiB make 16 MiB, so the save is well under way when the
                // signal byte is sent.
                const std::string piece(1 << 20, 'r');
                for (int k = 0; k < 16; ++k)
                    file.Write(piece);
                if (::write(ready[1], "w", 1) != 1)
                    ::_exit(1);
                // Keeps `file` alive and uncommitted. SIGKILL can't be caught, so its destructor
                // never runs and nothing but the system itself can clear up.
                for (;;)
                    ::pause();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char sign = 0;
        // Waits until the child has written everything. The parent has closed its own writing end,
        // so if the child dies early the read returns 0 instead of hanging.
        const ssize_t told = ::read(ready[0], &sign, 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure its descriptors are closed, and with them the unnamed
        // file is gone, before the folder is listed.
        int status = 0;
        ::waitpid(child, &status, 0);
        QCOMPARE(told, ssize_t{1});
        // True only if a signal ended the child; one that failed and left through _exit(1) would
        // not count as a killed save.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(FolderEntries(dir.path()), before);
        if (existing)
            QCOMPARE(Contents(target), old);
    }
};

// Makes a main with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSafeSave)
#include "test_safesave.moc"
