// The schedule's report and CSV file saved as the Detail window saves them, each beside a
// floor that saves the same bytes with the least the machine can do: into memory and onto a
// disk, each in the register state of a clean start and in the one Qt's painting leaves.

#include "benchfiles.h"
#include "floorwriter.h"
#include "registerstate.h"
#include "schedules.h"

#include "core/files/saveprogress.h"
#include "core/schedule/csv.h"
#include "core/schedule/report.h"
#include "core/tvm/vectorstate.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace calverdon::bench {
namespace {

constexpr long long kFileRows = 1'000'000;
// The pieces the program's buffer hands to the file.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Arguments: where the file goes (0 memory, 1 disk), then the register state (painted).
Where WhereOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Where::Memory : Where::Disk;
}

// The bar of the Detail window, as far as the register state goes: painted at every step.
SaveProgress BarOf(const benchmark::State& state)
{
    if (state.range(1) == 0)
        return [](float fraction) { benchmark::DoNotOptimize(fraction); };
    return [](float) { PaintAsQtDoes(); };
}

void SaveReport(const std::string& path, const ScheduleRows& rows, const ScheduleTerms& terms,
                const SaveProgress& progress = {})
{
    SaveWithProgress(
        path, rows.size(),
        [&](SaveBuffer& out, const SaveSteps& steps) { WriteScheduleReport(out, rows, terms, NumberLocale{}, steps); },
        progress);
}

void SaveCsv(const std::string& path, const PlainTable& table, const SaveProgress& progress = {})
{
    SaveWithProgress(
        path, table.RowCount(), [&](SaveBuffer& out, const SaveSteps& steps) { WriteCsv(out, table, steps); },
        progress);
}

void CountBytes(benchmark::State& state, const std::string& path)
{
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_WriteReport(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kFileRows);
    const ScheduleTerms terms = LongTerms(kFileRows);
    const BenchFile file(WhereOf(state), "report.txt");
    const SaveProgress bar = BarOf(state);
    for (auto _ : state) {
        SetRegisterState(state, 1);
        SaveReport(file.Path(), rows, terms, bar);
    }
    CountRegisterState(state);
    CountBytes(state, file.Path());
    state.SetLabel(file.Label());
}

void BM_WriteCsv(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kFileRows);
    const ScheduleTable table(rows);
    const BenchFile file(WhereOf(state), "schedule.csv");
    const SaveProgress bar = BarOf(state);
    for (auto _ : state) {
        SetRegisterState(state, 1);
        SaveCsv(file.Path(), table, bar);
    }
    CountRegisterState(state);
    CountBytes(state, file.Path());
    state.SetLabel(file.Label());
}

// The floors' save, as safe as the program's: a new file beside the target, written in the
// pieces the program writes (handed over at the first line end past 1 MiB, as its buffer
// does), flushed to disk, renamed over the target, the folder flushed. `line(p, k)` writes
// line k of the `rows` at p and returns its end. Kept out of line, so that an instruction
// count can be taken of it alone.
template <typename Line>
[[gnu::noinline]] bool FloorSave(const std::string& target, std::string& buffer, const std::string& head,
                                 const std::string& tail, std::size_t rows, Line line)
{
    // The least the machine can do includes the one instruction that leaves the register
    // state Qt's painting may have left.
    LeaveWideVectorState();
    const std::string temporary = target + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = true;
    char* const base = buffer.data();
    const auto hand = [&](const char* end) {
        const auto size = static_cast<std::size_t>(end - base);
        written = written && ::write(fd, base, size) == static_cast<ssize_t>(size);
    };
    std::memcpy(base, head.data(), head.size());
    char* p = base + head.size();
    for (std::size_t k = 0; k < rows; ++k) {
        p = line(p, k);
        if (static_cast<std::size_t>(p - base) >= kPiece) [[unlikely]] {
            hand(p);
            p = base;
        }
    }
    std::memcpy(p, tail.data(), tail.size());
    hand(p + tail.size());
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    const int folder = ::open(std::filesystem::path(target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Runs a floor: set up by saving the program's file and the floor's over it, whose bytes must
// be the same; then timed.
template <typename Save, typename Floor>
void RunFloor(benchmark::State& state, const char* name, Save save, Floor floor)
{
    const BenchFile file(WhereOf(state), name);
    save(file.Path());
    const std::string expected = FileBytes(file.Path());
    std::string buffer(kPiece + 64 * 1024, '\0');
    if (!floor(file.Path(), buffer) || FileBytes(file.Path()) != expected) {
        state.SkipWithError("the floor's bytes are not the program's file");
        return;
    }
    for (auto _ : state) {
        SetRegisterState(state, 1);
        if (!floor(file.Path(), buffer)) {
            state.SkipWithError("the floor could not save its file");
            return;
        }
    }
    CountRegisterState(state);
    CountBytes(state, file.Path());
    state.SetLabel(file.Label());
}

// Floor: the report's bytes, every field of fixed width but the period's (a period of seven
// digits and more pushes its line right), saved as safely as the report is.
void BM_WriteReportFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kFileRows);
    const ScheduleTerms terms = LongTerms(kFileRows);
    const std::string head = ReportLine(kHeadingLine1, kFileWidths) + "\r\n" + ReportLine(kHeadingLine2, kFileWidths)
        + "\r\n \r\n";
    std::string tail;
    for (const std::string& line : ReportClosingLines(terms.Peryr, terms.InterestRate, terms.BeginMode, {}))
        tail += line + "\r\n";
    RunFloor(
        state, "report.txt", [&](const std::string& path) { SaveReport(path, rows, terms); },
        [&](const std::string& path, std::string& buffer) {
            return FloorSave(path, buffer, head, tail, rows.size(), [&](char* p, std::size_t k) {
                using namespace floorwriter;
                const PeriodAmounts a = rows.Amounts(k);
                p = PeriodField(p, k + 1, kFileWidths[0]);
                p = FixedField<true>(p, a.StartBalance, kFileWidths[1]);
                p = FixedField<true>(p, a.Payment, kFileWidths[2]);
                p = FixedField<true>(p, a.Interest, kFileWidths[3]);
                p = FixedField<true>(p, a.EndBalance, kFileWidths[4]);
                p = FixedField<true>(p, a.TotalInterest, kFileWidths[5]);
                p[0] = '\r';
                p[1] = '\n';
                return p + 2;
            });
        });
}

// Floor: the CSV file's bytes, saved as the report's floor saves.
void BM_WriteCsvFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kFileRows);
    const ScheduleTable table(rows);
    const std::string head = CsvHeaderLine(table) + "\r\n";
    RunFloor(
        state, "schedule.csv", [&](const std::string& path) { SaveCsv(path, table); },
        [&](const std::string& path, std::string& buffer) {
            return FloorSave(path, buffer, head, {}, rows.size(), [&](char* p, std::size_t k) {
                using namespace floorwriter;
                const PeriodAmounts a = rows.Amounts(k);
                p = Text<false, false>(p, static_cast<double>(k + 1));
                *p++ = ',';
                p = Text<true, false>(p, a.StartBalance);
                *p++ = ',';
                p = Text<true, false>(p, a.Payment);
                *p++ = ',';
                p = Text<true, false>(p, a.Interest);
                *p++ = ',';
                p = Text<true, false>(p, a.EndBalance);
                *p++ = ',';
                p = Text<true, false>(p, a.TotalInterest);
                p[0] = '\r';
                p[1] = '\n';
                return p + 2;
            });
        });
}

void FileArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"disk", "painted"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WriteReport)->Apply(FileArguments);
BENCHMARK(BM_WriteReportFloor)->Apply(FileArguments);
BENCHMARK(BM_WriteCsv)->Apply(FileArguments);
BENCHMARK(BM_WriteCsvFloor)->Apply(FileArguments);

} // namespace
} // namespace calverdon::bench
