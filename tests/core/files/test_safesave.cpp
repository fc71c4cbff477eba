// Saving through a temporary file beside the target: what is replaced and how, what is
// refused without being opened, and the old file surviving every failure.

#include "core/files/safesave.h"
#include "support/files.h"
#include "support/privileges.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const bool unprivileged = test::DropRootPrivileges();

using test::Contents;
using test::WriteBytes;

// Every entry of the folder, hidden ones included: a temporary file left behind shows here.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The description of the failure of saving `bytes` at `path`, or nullopt.
std::optional<std::string> FailureOf(const std::string& path, const std::string& bytes)
{
    try {
        SaveFileBytes(path, bytes);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return std::nullopt;
}

mode_t Mode(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// While it lives, a file may grow to `bytes` at most: writing past it fails (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

const std::string kNew = "new content\r\n";

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT
private slots:
    void saves_whole_files_data()
    {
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
    }
    void saves_whole_files()
    {
        QFETCH(QString, setup);
        QFETCH(QString, saved);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        const std::string target = folder + "target";
        const std::string old(5000, 'x');
        if (setup == "file") {
            WriteBytes(target, old);
        } else if (setup == "link") {
            WriteBytes(folder + "real", old);
            fs::create_symlink(folder + "real", target);
        } else if (setup == "relative link") {
            fs::create_directory(folder + "sub");
            WriteBytes(folder + "sub/real", old);
            fs::create_symlink("sub/real", target);
        } else if (setup == "chain") {
            WriteBytes(folder + "real", old);
            fs::create_symlink("real", folder + "middle");
            fs::create_symlink("middle", target);
        } else if (setup == "dangling link") {
            fs::create_symlink("real", target);
        }

        QCOMPARE(FailureOf(target, kNew), std::nullopt);
        QCOMPARE(Contents(folder + saved.toStdString()), kNew);
        QCOMPARE(Entries(dir.path()), after);
        if (setup.contains("link") || setup == "chain")
            QVERIFY(fs::is_symlink(target));
        if (setup == "relative link")
            QCOMPARE(Entries(dir.filePath("sub")), QStringList{"real"});
    }

    void keeps_the_permission_bits_data()
    {
        QTest::addColumn<int>("before"); // -1: no file before
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("after");
        QTest::newRow("a file only its owner and group may read") << 0640 << 022 << 0640;
        QTest::newRow("a file others may write, umask or not") << 0666 << 022 << 0666;
        QTest::newRow("an executable script") << 0755 << 077 << 0755;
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
            fs::permissions(target, static_cast<fs::perms>(before));
        }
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
        QTest::newRow("a folder this user may not write") << "read-only folder"
                                                          << "Cannot create PATH: Permission denied.";
    }
    void refuses_what_it_must_not_replace()
    {
        QFETCH(QString, setup);
        QFETCH(QString, description);
        if (setup.startsWith("read-only") && !test::PermissionsApply())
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
            if (setup == "pipe+reader")
                reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            if (setup == "link to pipe")
                fs::create_symlink(pipe, target);
            else
                target = pipe;
        } else if (setup == "missing folder") {
            target = folder + "missing/target";
        } else if (setup == "loop") {
            fs::create_symlink("target", target);
        } else if (setup == "read-only file") {
            WriteBytes(target, "old");
            fs::permissions(target, fs::perms::owner_read);
        } else if (setup == "read-only folder") {
            WriteBytes(target, "old");
            fs::permissions(dir.path().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        const QStringList before = Entries(dir.path());

        const std::optional<std::string> failure = FailureOf(target, kNew);
        if (reader >= 0)
            ::close(reader);
        fs::permissions(dir.path().toStdString(), fs::perms::owner_all);
        QCOMPARE(failure, QString(description).replace("PATH", QString::fromStdString(target)).toStdString());
        QCOMPARE(Entries(dir.path()), before);
        if (setup.startsWith("read-only"))
            QCOMPARE(Contents(target), std::string("old"));
    }

    void a_failure_keeps_the_old_file_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("description"); // PATH stands for the target
        for (const bool existing : {true, false}) {
            const char* target = existing ? "the old file stays" : "no file is left";
            QTest::addRow("file size limit reached: %s", target) << existing << "limit"
                                                                 << "Cannot write to PATH: File too large.";
            QTest::addRow("given up before it is complete: %s", target) << existing << "abandoned"
                                                                        << "";
            QTest::addRow("given up while it goes to the disk: %s", target) << existing << "flushing"
                                                                            << "";
        }
    }
    void a_failure_keeps_the_old_file()
    {
        QFETCH(bool, existing);
        QFETCH(QString, fault);
        QFETCH(QString, description);
        QTemporaryDir dir;
        const std::string target = dir.filePath("target").toStdString();
        const std::string old(3000, 'o');
        if (existing)
            WriteBytes(target, old);
        const QStringList before = Entries(dir.path());

        std::string what;
        try {
            SafeSave file(target);
            if (fault == "limit") {
                const FileSizeLimit limit(1000);
                file.Write(std::string(800, 'n'));
                file.Write(std::string(800, 'n'));
                file.Commit();
            } else if (fault == "flushing") {
                file.Write(std::string(800, 'n'));
                file.Commit([] { throw std::runtime_error(""); }); // the program exits meanwhile
            } else {
                file.Write(std::string(800, 'n'));
                throw std::runtime_error(""); // the caller fails between two writes
            }
        } catch (const std::runtime_error& failure) {
            what = failure.what();
        }
        QCOMPARE(QString::fromStdString(what), QString(description).replace("PATH", QString::fromStdString(target)));
        QCOMPARE(Entries(dir.path()), before);
        if (existing)
            QCOMPARE(Contents(target), old);
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "test_safesave.moc"
