// Writing on a disk that is really full (a tmpfs of a few kilobytes, made only as root): a
// case is appended whole or not at all, a saved report, CSV file or copy either replaces the
// old file whole or leaves it, and leaves nothing where there was nothing, and a print job
// whose pages find no room says so.

#include "core/printing/gridprint.h"
#include "core/schedule/report.h"
#include "core/tvm/caselog.h"
#include "support/files.h"
#include "support/printing/recording_printer.h"
#include "support/smalldisk.h"
#include "ui/printing/qtprinter.h"

#include <QTest>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

using test::Contents;
using test::FolderEntries;
using test::WriteBytes;

ShownResult Result(int k)
{
    return {{std::to_string(10000 + k) + ".00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", "277.06"}, false};
}

// A schedule whose report needs about 90 bytes a row.
ScheduleRows Rows(int count)
{
    ScheduleTerms terms{10000, 0, -10, 6, static_cast<double>(count), 12, false, 1};
    ScheduleRows rows;
    BuildScheduleRows(terms, count, NumberLocale{}, rows);
    return rows;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SmallDisk> disk;

private slots:
    void initTestCase()
    {
        disk = std::make_unique<test::SmallDisk>(64 * 1024);
        if (!disk->Available())
            QSKIP(("no full disk can be made here: " + disk->WhyNot()).c_str());
    }
    void cleanup()
    {
        for (const QString& name : FolderEntries(disk->Folder()))
            fs::remove_all(disk->Folder() + "/" + name.toStdString());
    }
    void cleanupTestCase() { disk.reset(); }

    void a_case_is_written_whole_or_not_at_all()
    {
        const std::string log = disk->Folder() + "/CV4711.tmp";
        disk->FillUpTo(4096);
        AppGlobals run;
        run.CaseFilePath = log;
        std::string written;
        ShownResult last;
        std::string failure;
        for (int k = 1; k <= 40 && failure.empty(); ++k) {
            try {
                RecordCase(run, Result(k), last);
                written += CaseLines(run.CaseCount, Result(k));
                last = Result(k);
            } catch (const std::runtime_error& error) {
                failure = error.what();
            }
        }
        QCOMPARE(failure, log + ": No space left on device.");
        QCOMPARE(Contents(log), written); // no fragment of the failed case

        // Once there is room again, the next case follows the last whole one.
        disk->Free();
        const std::int16_t failed = run.CaseCount;
        QVERIFY(RecordCase(run, Result(99), last));
        QCOMPARE(run.CaseCount, std::int16_t(failed + 1));
        QCOMPARE(Contents(log), written + CaseLines(failed + 1, Result(99)));
    }

    void a_saved_file_replaces_the_old_one_whole_or_not_at_all_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("before"); // nothing, a file, or a file of two names (written in place)
        for (const char* type : {"report", "CSV file", "copy of a document"})
            for (const char* before : {"", "file", "hard link"})
                QTest::addRow("%s %s", type,
                              *before == '\0'                     ? "to a new name"
                                  : std::string(before) == "file" ? "over an existing file"
                                                                  : "over a file of two names")
                    << type << before;
    }
    void a_saved_file_replaces_the_old_one_whole_or_not_at_all()
    {
        QFETCH(QString, type);
        QFETCH(QString, before);
        const test::RuntimeFolder runtime; // on another disk: the old bytes of a file written in place
        const std::string target = disk->Folder() + "/saved.txt";
        const std::string other = disk->Folder() + "/other.txt";
        const std::string old = "the old file\r\n";
        if (!before.isEmpty())
            WriteBytes(target, old);
        if (before == "hard link")
            fs::create_hard_link(target, other);
        disk->FillUpTo(8192);
        const QStringList entries = FolderEntries(disk->Folder());

        // Files of some 30 kB, which do not fit.
        const int periods = type == "CSV file" ? 500 : 300;
        QCOMPARE(test::SaveAs(type.toStdString(), target, periods),
                 "Cannot write to " + target + ": No space left on device.");
        QCOMPARE(FolderEntries(disk->Folder()), entries);
        if (!before.isEmpty())
            QCOMPARE(Contents(target), old);
        if (before == "hard link")
            QCOMPARE(Contents(other), old);
        QCOMPARE(runtime.Entries(), std::vector<std::string>{});

        disk->Free();
        QCOMPARE(test::SaveAs(type.toStdString(), target, periods), std::string());
        QVERIFY(Contents(target).size() >= 20000);
        if (before == "hard link")
            QCOMPARE(Contents(other), Contents(target));
        QCOMPARE(FolderEntries(disk->Folder()),
                 before == "hard link" ? (QStringList{"other.txt", "saved.txt"}) : QStringList{"saved.txt"});
        QCOMPARE(runtime.Entries(), std::vector<std::string>{});
    }

    void a_print_job_with_no_room_for_its_pages_names_the_reason()
    {
        // The pages of a job go to their file as they are drawn, saved as every file is.
        const std::string target = disk->Folder() + "/schedule.pdf";
        const std::string old = "the old file";
        WriteBytes(target, old);
        disk->FillUpTo(4096);
        auto printer = QtPrinter::ToPdf(QString::fromStdString(target));
        ScheduleTerms terms{10000, 0, -10, 6, 3000, 12, false, 1};
        std::vector<std::string> journal;
        test::RecordingJobWait wait(journal);

        const std::optional<Message> message = PrintGrid(Rows(3000), terms, *printer, wait, NumberLocale{});
        QVERIFY(message);
        QCOMPARE(message->text, "Error printing detail grid. Cannot write to " + target + ": No space left on device.");
        QCOMPARE(Contents(target), old);
        QCOMPARE(FolderEntries(disk->Folder()), (QStringList{"filler", "schedule.pdf"}));
    }
};

QTEST_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
