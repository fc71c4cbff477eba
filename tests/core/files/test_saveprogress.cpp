// A file saved row by row with its progress shown: the file gets the writer's bytes whole,
// and whatever stops the save (the file cannot be made or written, the program exits while
// the rows are written or while the disk takes them) leaves the old file as it was.

#include "core/files/saveprogress.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace calverdon;

namespace {

// A writer of `rows` numbered lines, each moving the bar.
FileWriter NumberedLines(std::size_t rows)
{
    return [rows](SaveBuffer& out, const SaveSteps& steps) {
        for (std::size_t k = 1; k <= rows; ++k) {
            out.Line("line " + std::to_string(k), "\r\n");
            steps.RowsWritten(k);
        }
    };
}

std::string NumberedText(std::size_t rows)
{
    std::string text;
    for (std::size_t k = 1; k <= rows; ++k)
        text += "line " + std::to_string(k) + "\r\n";
    return text;
}

// Thrown from the bar when the program exits meanwhile.
struct Exited {};

} // namespace

class TestSaveProgress : public QObject {
    Q_OBJECT
private slots:
    void a_saved_file_holds_the_writers_bytes_whole()
    {
        // Some 3 MB: the bytes reach the file in several pieces, and a longer old file is
        // replaced, not overwritten in part.
        QTemporaryDir dir;
        const std::string path = dir.filePath("saved.txt").toStdString();
        test::WriteBytes(path, std::string(4'000'000, 'x'));
        std::vector<float> drawn;
        SaveWithProgress(path, 250'000, NumberedLines(250'000), [&](float fraction) { drawn.push_back(fraction); });
        QCOMPARE(test::Contents(path), NumberedText(250'000));
        QCOMPARE(drawn.front(), 25'000.0F / 250'001.0F);
        QCOMPARE(drawn.back(), 1.0F);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saved.txt"});
    }

    void a_save_that_stops_leaves_the_old_file_data()
    {
        QTest::addColumn<QString>("name"); // inside the temporary folder
        QTest::addColumn<QString>("exit"); // when the program exits: "rows", "flush" or never
        QTest::addColumn<QString>("description"); // PATH stands for the full path
        QTest::newRow("folder that does not exist") << "missing/report.txt"
                                                    << ""
                                                    << "Cannot create PATH: No such file or directory.";
        QTest::newRow("a folder") << "folder"
                                  << ""
                                  << "Cannot create PATH: Is a directory.";
        QTest::newRow("a pipe without a reader does not block") << "pipe"
                                                                << ""
                                                                << "PATH is not an ordinary file.";
        QTest::newRow("a pipe is no ordinary file") << "pipe+reader"
                                                    << ""
                                                    << "PATH is not an ordinary file.";
        QTest::newRow("a file too large to write") << "limited.txt"
                                                   << ""
                                                   << "Cannot write to PATH: File too large.";
        QTest::newRow("the program exits while the rows are written") << "old.txt"
                                                                      << "rows"
                                                                      << "exited";
        QTest::newRow("the program exits while the disk takes the file") << "old.txt"
                                                                         << "flush"
                                                                         << "exited";
    }
    void a_save_that_stops_leaves_the_old_file()
    {
        QFETCH(QString, name);
        QFETCH(QString, exit);
        QFETCH(QString, description);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QString pipe = dir.filePath("pipe");
        QVERIFY(::mkfifo(pipe.toLocal8Bit().constData(), 0600) == 0);
        const std::string old = "the old file";
        test::WriteBytes(dir.filePath("old.txt").toStdString(), old);
        int reader = -1;
        if (name == "pipe+reader") {
            name = "pipe";
            reader = ::open(pipe.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
        const QString path = dir.filePath(name);

        // A limit on file size makes the writing fail after some bytes.
        rlimit saved{};
        const bool limited = name == "limited.txt";
        if (limited) {
            std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
            rlimit small = saved;
            small.rlim_cur = 1000;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        QString what;
        try {
            SaveWithProgress(path.toStdString(), 1000, NumberedLines(1000), [&](float fraction) {
                if ((exit == "rows" && fraction > 0.5F) || (exit == "flush" && fraction == 1.0F))
                    throw Exited{};
            });
        } catch (const std::runtime_error& failure) {
            what = QString::fromStdString(failure.what());
        } catch (const Exited&) {
            what = "exited";
        }
        if (limited)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        if (reader >= 0)
            ::close(reader);
        QCOMPARE(what, QString(description).replace("PATH", path));
        // Nothing is left of the new file, not even its temporary file.
        const QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList({"folder", "old.txt", "pipe"}));
        QCOMPARE(test::Contents(dir.filePath("old.txt").toStdString()), old);
    }
};

QTEST_GUILESS_MAIN(TestSaveProgress)
#include "test_saveprogress.moc"
