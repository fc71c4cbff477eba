// A file saved row by row with its progress shown: the file gets the writer's bytes whole,
// the bar moves by its steps while the window events run by time, and whatever stops the save (the file cannot be made
// or written, the program exits while the rows are written or while the disk takes them) leaves the old file as it was.

#include "core/files/safesave.h"
#include "core/files/saveprogress.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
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
        QCOMPARE(test::FolderEntries(dir.path()), QStringList{"saved.txt"});
    }

    void window_events_run_at_the_bars_steps_and_by_time_data()
    {
        QTest::addColumn<bool>("clockMoves"); // each look at the clock finds the interval passed
        QTest::newRow("a save that keeps up with the clock runs them at the steps only") << false;
        QTest::newRow("a slow save runs them between the steps too") << true;
    }
    void window_events_run_at_the_bars_steps_and_by_time()
    {
        // What ran, in order: 'B' the bar drawn, 'E' the window events.
        QFETCH(bool, clockMoves);
        QTemporaryDir dir;
        std::string ran;
        auto now = std::chrono::steady_clock::time_point{};
        const SaveEvents events{[&] { ran += 'E'; },
                                [&] {
                                    if (clockMoves)
                                        now += kSaveEventInterval;
                                    return now;
                                }};
        constexpr std::size_t kRows = 100'000; // ten steps of 10,000 rows
        SaveWithProgress(
            dir.filePath("saved.txt").toStdString(), kRows, NumberedLines(kRows), [&](float) { ran += 'B'; }, events);
        QCOMPARE(test::Contents(dir.filePath("saved.txt").toStdString()), NumberedText(kRows));

        // The bar moves by its ten steps either way, then is drawn full while the disk takes
        // the file; the events run at each step, and, for the slow save, at every look at the
        // clock before and between them (two of 4,096 rows in 10,000).
        QCOMPARE(std::count(ran.begin(), ran.end(), 'B'), std::ptrdiff_t{11});
        std::size_t bar = ran.find('B');
        const auto looks = [&](std::size_t from, std::size_t to) { return std::count(&ran[from], &ran[to], 'E'); };
        for (int step = 1; step <= 10; ++step) {
            QCOMPARE(ran.substr(bar, 2), std::string("BE"));
            const std::size_t next = ran.find('B', bar + 1);
            if (step == 1)
                QCOMPARE(looks(0, bar), clockMoves ? std::ptrdiff_t{2} : 0);
            else if (step < 10)
                QCOMPARE(looks(bar + 2, next), clockMoves ? std::ptrdiff_t{10'000 / kSaveEventLookRows} : 0);
            bar = next;
        }
        QVERIFY(ran.find('E', bar) != std::string::npos); // while the disk takes the file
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
        bool flushing = false;
        const std::function<void()> watched = WatchFlushes([&] { flushing = true; });
        try {
            SaveWithProgress(
                path.toStdString(), 1000, NumberedLines(1000),
                [&](float fraction) {
                    if (exit == "rows" && fraction > 0.5F)
                        throw Exited{};
                },
                SaveEvents{[&] {
                    if (exit == "flush" && flushing)
                        throw Exited{};
                }});
        } catch (const std::runtime_error& failure) {
            what = QString::fromStdString(failure.what());
        } catch (const Exited&) {
            what = "exited";
        }
        WatchFlushes(watched);
        if (limited)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        if (reader >= 0)
            ::close(reader);
        QCOMPARE(what, QString(description).replace("PATH", path));
        // Nothing is left of the new file, not even its temporary file.
        QCOMPARE(test::FolderEntries(dir.path()), QStringList({"folder", "old.txt", "pipe"}));
        QCOMPARE(test::Contents(dir.filePath("old.txt").toStdString()), old);
    }
};

QTEST_GUILESS_MAIN(TestSaveProgress)
#include "test_saveprogress.moc"
