// The owner of a file descriptor and the one loop that writes to one: a descriptor is
// closed once, by its last owner; every byte is written however the system takes them, and
// a write that takes nothing ends the loop instead of spinning in it.

#include "core/files/filedescriptor.h"
#include "support/files.h"
#include "support/smalldisk.h"

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>

using namespace calverdon;

namespace {

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull()
{
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

// A stand-in for write(2) that answers from a script: each entry is the number of bytes a
// call takes, or minus the error it fails with; once the script is done, a call takes all.
std::vector<int> script;
std::string taken;
int callCount = 0;

ssize_t ScriptedWrite(int, const void* bytes, std::size_t size)
{
    ++callCount;
    int answer = static_cast<int>(size);
    if (!script.empty()) {
        answer = script.front();
        script.erase(script.begin());
    }
    if (answer < 0) {
        errno = -answer;
        return -1;
    }
    const std::size_t count = std::min(size, static_cast<std::size_t>(answer));
    taken.append(static_cast<const char*>(bytes), count);
    return static_cast<ssize_t>(count);
}

const std::string kBytes = "0123456789abcdefghij";

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestFileDescriptor : public QObject {
    Q_OBJECT
private slots:
    void the_last_owner_closes_the_descriptor_once()
    {
        const int first = OpenNull();
        std::optional<FileDescriptor> moved;
        {
            FileDescriptor owner(first);
            moved.emplace(std::move(owner));
            QCOMPARE(owner.get(), -1);
        }
        QVERIFY(IsOpen(first)); // the moved-from owner closed nothing

        const int second = OpenNull();
        FileDescriptor other(second);
        other = std::move(*moved); // closes the one it held
        QVERIFY(!IsOpen(second));
        QCOMPARE(other.get(), first);

        QCOMPARE(other.Close(), 0);
        QVERIFY(!IsOpen(first));
        QCOMPARE(other.Close(), 0); // closing again closes nothing

        const int released = FileDescriptor(OpenNull()).Release();
        QVERIFY(IsOpen(released));
        ::close(released);
    }

    void every_byte_is_written_data()
    {
        QTest::addColumn<std::vector<int>>("answers");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("written"); // bytes taken of the 20
        QTest::addColumn<int>("calls");
        QTest::newRow("one write takes all") << std::vector<int>{} << 0 << 20 << 1;
        QTest::newRow("short writes go on where they stopped") << std::vector<int>{3, 10} << 0 << 20 << 3;
        QTest::newRow("an interrupted write is tried again") << std::vector<int>{5, -EINTR} << 0 << 20 << 3;
        QTest::newRow("a write that takes nothing is a full disk, not a loop")
            << std::vector<int>{5, 0} << ENOSPC << 5 << 2;
        QTest::newRow("a failure ends it with its error") << std::vector<int>{5, -EIO} << EIO << 5 << 2;
    }
    void every_byte_is_written()
    {
        QFETCH(std::vector<int>, answers);
        QFETCH(int, error);
        QFETCH(int, written);
        QFETCH(int, calls);
        script = answers;
        taken.clear();
        callCount = 0;
        QCOMPARE(WriteAll(7, kBytes, ScriptedWrite), error);
        QCOMPARE(taken, kBytes.substr(0, static_cast<std::size_t>(written)));
        QCOMPARE(callCount, calls);
    }

    void the_systems_failures_are_returned()
    {
        const int closed = OpenNull();
        ::close(closed);
        QCOMPARE(WriteAll(closed, kBytes), EBADF);

        // A disk with room for part of the bytes: what fits is written, then the disk is full.
        test::SmallDisk disk(16 * 1024);
        if (!disk.Available())
            QSKIP(("no full disk can be made here: " + disk.WhyNot()).c_str());
        const std::string path = disk.Folder() + "/file";
        FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        QVERIFY(file.IsOpen());
        const std::string bytes(64 * 1024, 'b');
        QCOMPARE(WriteAll(file.get(), bytes), ENOSPC);
        QCOMPARE(file.Close(), 0);
        const std::string kept = test::Contents(path);
        QVERIFY2(!kept.empty() && kept.size() < bytes.size(), std::to_string(kept.size()).c_str());
        QCOMPARE(kept, bytes.substr(0, kept.size()));
    }
};

QTEST_GUILESS_MAIN(TestFileDescriptor)
#include "test_filedescriptor.moc"
