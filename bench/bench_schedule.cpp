// The schedule built, written as a report and as a CSV file and shown in the grid, and the
// worst-case rate scan, each beside a floor: the same work done with the least the machine
// can do.

#include "core/files/saveprogress.h"
#include "core/schedule/csv.h"
#include "core/schedule/report.h"
#include "core/schedule/schedule.h"
#include "core/tvm/solvers.h"
#include "core/tvm/vectorstate.h"
#include "ui/detail/schedulemodel.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace calverdon;

namespace {

// 100,000 earning 0.001 % a year monthly, paid down by 0.05 a month: amounts of six to
// seven digits in every column.
ScheduleTerms LongTerms(long long rows)
{
    return ReadBackTerms(100000, 0, -0.05, static_cast<double>(rows), 12, 0.001, false, NumberLocale{});
}

const ScheduleRows& RowsOf(long long count)
{
    static std::map<long long, ScheduleRows> built;
    ScheduleRows& rows = built[count];
    if (rows.size() != static_cast<std::size_t>(count)) {
        ScheduleTerms terms = LongTerms(count);
        BuildScheduleRows(terms, count, NumberLocale{}, rows);
    }
    return rows;
}

// A file in memory (/dev/shm) where the system has it, else in the temporary folder; removed
// at exit. In memory, a writer and its floor are compared on the work they do, not on how the
// disk happens to schedule the flushing of 91 MB.
class BenchFile {
public:
    BenchFile()
        : path_(Folder() / ("calverdon_bench_" + std::to_string(::getpid()) + ".txt"))
    {
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

private:
    static std::filesystem::path Folder()
    {
        const std::filesystem::path memory("/dev/shm");
        if (::access(memory.c_str(), W_OK | X_OK) == 0)
            return memory;
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

constexpr long long kBuildRows = 5'000'000;

void BM_BuildSchedule5M(benchmark::State& state)
{
    double bytesPerRow = 0.0;
    for (auto _ : state) {
        // As the Detail window builds it: into a new row store, with a progress step every 5 %.
        ScheduleRows rows;
        ScheduleTerms terms = LongTerms(kBuildRows);
        const bool complete = BuildScheduleRows(terms, kBuildRows, NumberLocale{}, rows, BuildProgressStep(kBuildRows),
                                                [](long long) { return true; });
        benchmark::DoNotOptimize(complete);
        bytesPerRow = static_cast<double>(rows.ByteSize()) / static_cast<double>(rows.size());
    }
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kBuildRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

// Floor: the same five amounts of every row computed, and nothing stored.
void BM_BuildSchedule5MFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const ScheduleTerms terms = LongTerms(kBuildRows);
        const double i = terms.InterestRate / terms.Peryr / 100.0;
        const double d = 1.0 / (1.0 + i);
        const double p = (1.0 - d) / i * terms.PMT;
        double balance = terms.PV;
        for (long long j = 1; j <= kBuildRows; ++j) {
            const double e = (balance + p) / d;
            double interest = e - balance - terms.PMT;
            double total = e - terms.PV - terms.PMT * static_cast<double>(j);
            benchmark::DoNotOptimize(interest);
            benchmark::DoNotOptimize(total);
            balance = e;
        }
        benchmark::DoNotOptimize(balance);
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kBuildRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

constexpr long long kReportRows = 1'000'000;

// The schedule's report and CSV file saved as the Detail window saves them.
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

void BM_WriteReport(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kReportRows);
    const ScheduleTerms terms = LongTerms(kReportRows);
    const BenchFile file;
    for (auto _ : state)
        SaveReport(file.Path(), rows, terms, [](float fraction) { benchmark::DoNotOptimize(fraction); });
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file.Path()));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The floors' writer: digits two at a time from a table, written backwards from the end of
// the text, right-aligned in a field; `group` between groups of three digits (none when it
// is '\0') and "." before two decimals. Its plain rounding gives the report's and the CSV
// file's bytes for these amounts (the floors check that it does).
constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; ++k) {
        pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
        pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();

char* FloorField(char* out, double value, std::size_t width, bool cents, char group = ',')
{
    const std::uint64_t units = static_cast<std::uint64_t>(std::fabs(value) * (cents ? 100.0 : 1.0) + 0.5);
    const bool negative = value < 0.0 && units != 0;
    std::uint64_t whole = cents ? units / 100 : units;
    std::size_t digits = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10)
        ++digits;
    const std::size_t groups = group != '\0' ? (digits - 1) / 3 : 0;
    const std::size_t length = (negative ? 1 : 0) + digits + groups + (cents ? 3 : 0);
    if (length < width) {
        std::memset(out, ' ', width - length);
        out += width - length;
    }
    char* const end = out + length;
    char* p = end;
    if (cents) {
        p -= 2;
        std::memcpy(p, kPairs.data() + 2 * (units % 100), 2);
        *--p = '.';
    }
    while (whole >= 1000) {
        const std::uint64_t three = whole % 1000;
        whole /= 1000;
        p -= 2;
        std::memcpy(p, kPairs.data() + 2 * (three % 100), 2);
        *--p = static_cast<char>('0' + three / 100);
        if (group != '\0')
            *--p = group;
    }
    if (whole >= 10) {
        p -= 2;
        std::memcpy(p, kPairs.data() + 2 * (whole % 100), 2);
        if (whole >= 100)
            *--p = static_cast<char>('0' + whole / 100);
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    if (negative)
        *--p = '-';
    return end;
}

// The floors' save, as safe as the program's: one write to a new file beside the target,
// flushed to disk, renamed over the target.
bool SaveAsFloor(std::string_view bytes, const std::string& target)
{
    const std::string temporary = target + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
        && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && ::rename(temporary.c_str(), target.c_str()) == 0;
}

// The bytes of the file at `path`.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a floor: every iteration `fill` writes the file's bytes into one buffer (it is given
// the buffer and gives back the end of the bytes), which is saved as SaveAsFloor saves it.
// The bytes must be `expected`, the program's own file.
template <typename Fill>
void RunSaveFloor(benchmark::State& state, const std::string& path, const std::string& expected, Fill fill)
{
    std::string buffer(expected.size() + 4096, '\0');
    std::size_t size = 0;
    for (auto _ : state) {
        size = static_cast<std::size_t>(fill(buffer.data()) - buffer.data());
        if (!SaveAsFloor(std::string_view(buffer.data(), size), path)) {
            state.SkipWithError("the floor could not write its file");
            return;
        }
    }
    if (std::string_view(buffer.data(), size) != expected)
        state.SkipWithError("the floor's bytes are not the program's file");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// Floor: the same bytes written by the hand-written writer into one buffer, and saved as
// safely as the report is.
void BM_WriteReportFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kReportRows);
    const ScheduleTerms terms = LongTerms(kReportRows);
    const BenchFile file;
    SaveReport(file.Path(), rows, terms);

    const std::string head = ReportLine(kHeadingLine1, kFileWidths) + "\r\n" + ReportLine(kHeadingLine2, kFileWidths)
        + "\r\n \r\n";
    std::string tail;
    for (const std::string& line : ReportClosingLines(terms.Peryr, terms.InterestRate, terms.BeginMode, {}))
        tail += line + "\r\n";
    RunSaveFloor(state, file.Path(), FileBytes(file.Path()), [&](char* p) {
        std::memcpy(p, head.data(), head.size());
        p += head.size();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const PeriodAmounts a = rows.Amounts(k);
            p = FloorField(p, static_cast<double>(k + 1), kFileWidths[0], false);
            p = FloorField(p, a.StartBalance, kFileWidths[1], true);
            p = FloorField(p, a.Payment, kFileWidths[2], true);
            p = FloorField(p, a.Interest, kFileWidths[3], true);
            p = FloorField(p, a.EndBalance, kFileWidths[4], true);
            p = FloorField(p, a.TotalInterest, kFileWidths[5], true);
            *p++ = '\r';
            *p++ = '\n';
        }
        std::memcpy(p, tail.data(), tail.size());
        return p + tail.size();
    });
}

void BM_WriteCsv(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kReportRows);
    const ScheduleTable table(rows);
    const BenchFile file;
    for (auto _ : state)
        SaveCsv(file.Path(), table, [](float fraction) { benchmark::DoNotOptimize(fraction); });
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file.Path()));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Floor: the CSV file's bytes written by the hand-written writer into one buffer and saved
// as the report's floor saves.
void BM_WriteCsvFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kReportRows);
    const BenchFile file;
    SaveCsv(file.Path(), ScheduleTable(rows));

    const std::string head = CsvHeaderLine(ScheduleTable(rows)) + "\r\n";
    RunSaveFloor(state, file.Path(), FileBytes(file.Path()), [&](char* p) {
        std::memcpy(p, head.data(), head.size());
        p += head.size();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const PeriodAmounts a = rows.Amounts(k);
            p = FloorField(p, static_cast<double>(k + 1), 0, false, '\0');
            for (const double amount : {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest}) {
                *p++ = ',';
                p = FloorField(p, amount, 0, true, '\0');
            }
            *p++ = '\r';
            *p++ = '\n';
        }
        return p;
    });
}

// A screenful of the Detail grid: 40 rows of 6 cells, each asked for the roles the view's
// item delegate asks when it paints a cell.
constexpr int kScreenRows = 40;
constexpr std::array<int, 7> kPaintRoles = {Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole,
                                            Qt::CheckStateRole, Qt::DecorationRole,    Qt::DisplayRole,
                                            Qt::BackgroundRole};

void BM_GridScreenful(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kBuildRows);
    ScheduleModel model(rows, nullptr);
    model.Reload();
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> first(0, static_cast<int>(kBuildRows) - kScreenRows);
    for (auto _ : state) {
        const int top = first(random); // scrolled to any row
        for (int row = top; row < top + kScreenRows; ++row)
            for (int column = 0; column < kScheduleColumns; ++column) {
                const QModelIndex index = model.index(row, column);
                for (const int role : kPaintRoles) {
                    QVariant value = model.data(index, role);
                    benchmark::DoNotOptimize(value);
                }
            }
    }
    state.counters["cells"] = kScreenRows * kScheduleColumns;
}

// Floor: the same answers for the same roles, the cell texts made by the hand-written writer
// from the stored balances.
void BM_GridScreenfulFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kBuildRows);
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> first(0, static_cast<int>(kBuildRows) - kScreenRows);
    char text[64];
    for (auto _ : state) {
        const int top = first(random);
        for (int row = top; row < top + kScreenRows; ++row) {
            const PeriodAmounts a = rows.Amounts(static_cast<std::size_t>(row));
            const double amounts[] = {
                static_cast<double>(row + 1), a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
            for (int column = 0; column < kScheduleColumns; ++column) {
                for (const int role : kPaintRoles) {
                    QVariant value;
                    if (role == Qt::DisplayRole) {
                        const char* end = FloorField(text, amounts[column], 0, column > 0);
                        value = QString::fromLatin1(text, static_cast<qsizetype>(end - text));
                    } else if (role == Qt::TextAlignmentRole) {
                        value = static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
                    }
                    benchmark::DoNotOptimize(value);
                }
            }
        }
    }
    state.counters["cells"] = kScreenRows * kScheduleColumns;
}

// The scan that runs all its passes: a rate of 99,900 % would be needed.
TvmValues WorstCaseScan()
{
    TvmValues v;
    v.PV = 1;
    v.FV = 1000;
    v.PMT = 0;
    v.Periods = 1;
    v.Peryr = 1;
    return v;
}

void BM_RateScan(benchmark::State& state)
{
    long passes = 0;
    for (auto _ : state) {
        TvmValues v = WorstCaseScan();
        const SolveOutcome outcome = CalcInterestRate(v);
        passes = outcome.passes;
        benchmark::DoNotOptimize(v.InterestRate);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

// Floor: the same passes and arithmetic without the checks for failed arithmetic.
void BM_RateScanFloor(benchmark::State& state)
{
    long passes = 0;
    for (auto _ : state) {
        TvmValues v = WorstCaseScan();
        benchmark::DoNotOptimize(v); // the scan knows its inputs no better than the solver
        LeaveWideVectorState(); // the maths library at its own speed, as the solver has it
        v.InterestRate = 10.0;
        double previousRate = 10.0;
        double previousDifference = 0.0;
        bool done = false;
        int direction = 0; // 1 up, -1 down
        long k = 0;
        while (k <= kRateScanLastPass && !done) {
            const double i = v.InterestRate / v.Peryr / 100.0;
            const double t = v.BeginMode ? 1.0 + i : 1.0;
            const double discount = 1.0 / std::pow(1.0 + i, v.Periods);
            const double a = (1.0 - discount) / i * (v.PMT * t);
            const double e = v.FV - (v.PV + a) / discount;
            if (k == 0)
                direction = e > 0.0 ? 1 : -1;
            if (e > 0.0) {
                if (direction < 0) {
                    done = true;
                } else {
                    previousRate = v.InterestRate;
                    v.InterestRate += 0.001;
                }
            } else if (e < 0.0 && direction < 0) {
                previousRate = v.InterestRate;
                v.InterestRate -= 0.001;
            } else {
                done = true;
            }
            if (!done)
                previousDifference = e;
            if (done && std::fabs(e) > std::fabs(previousDifference))
                v.InterestRate = previousRate;
            ++k;
        }
        passes = k;
        benchmark::DoNotOptimize(v.InterestRate);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

} // namespace

BENCHMARK(BM_BuildSchedule5M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSchedule5MFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReportFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCsvFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScreenful)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScreenfulFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RateScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateScanFloor)->Unit(benchmark::kMillisecond);
