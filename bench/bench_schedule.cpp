// The schedule of 1,000,000 periods built and written as a report, and the worst-case rate
// scan, each beside a floor: the same work done with the least the platform offers.

#include "calculator/solvers.h"
#include "schedule/report.h"
#include "schedule/schedule.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace calverdon;

namespace {

constexpr long long kRows = 1'000'000;

// 100,000 earning 0.001 % a year monthly, paid down by 0.05 a month: amounts of six to
// seven digits in every column.
ScheduleTerms MillionPeriodTerms()
{
    return ReadBackTerms(100000, 0, -0.05, static_cast<double>(kRows), 12, 0.001, false, NumberLocale{});
}

// A file in the system's temporary folder, removed at exit.
class BenchFile {
public:
    BenchFile()
        : path_(std::filesystem::temp_directory_path() / ("calverdon_bench_" + std::to_string(::getpid()) + ".txt"))
    {
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void BM_BuildSchedule(benchmark::State& state)
{
    ScheduleRows rows;
    for (auto _ : state) {
        ScheduleTerms terms = MillionPeriodTerms();
        // As the Detail window builds it: with a progress step every 5 % of the rows.
        const bool complete = BuildScheduleRows(terms, kRows, NumberLocale{}, rows, BuildProgressStep(kRows),
                                                [](long long) { return true; });
        benchmark::DoNotOptimize(complete);
    }
    state.counters["bytes_per_row"] = static_cast<double>(rows.ByteSize()) / static_cast<double>(rows.size());
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

// Floor: the same five amounts of every row, formatted with std::to_chars (fixed, two
// decimals, no grouping) into one buffer allocated beforehand.
void BM_BuildScheduleFloor(benchmark::State& state)
{
    std::string buffer(static_cast<std::size_t>(kRows) * 100, '\0');
    for (auto _ : state) {
        const ScheduleTerms terms = MillionPeriodTerms();
        const double i = terms.InterestRate / terms.Peryr / 100.0;
        const double d = 1.0 / (1.0 + i);
        const double p = (1.0 - d) / i * terms.PMT;
        double balance = terms.PV;
        char* out = buffer.data();
        char* const end = out + buffer.size();
        for (long long j = 1; j <= kRows; ++j) {
            const double e = (balance + p) / d;
            const double amounts[5] = {balance, terms.PMT, e - balance - terms.PMT, e,
                                       e - terms.PV - terms.PMT * static_cast<double>(j)};
            for (const double amount : amounts) {
                out = std::to_chars(out, end, amount, std::chars_format::fixed, 2).ptr;
                *out++ = '\t';
            }
            balance = e;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

const ScheduleRows& MillionRows()
{
    static const ScheduleRows rows = [] {
        ScheduleRows built;
        ScheduleTerms terms = MillionPeriodTerms();
        BuildScheduleRows(terms, kRows, NumberLocale{}, built);
        return built;
    }();
    return rows;
}

void BM_WriteReport(benchmark::State& state)
{
    const ScheduleRows& rows = MillionRows();
    const ScheduleTerms terms = MillionPeriodTerms();
    const BenchFile file;
    for (auto _ : state)
        WriteScheduleReport(file.Path(), rows, terms, NumberLocale{}, [](float fraction) { benchmark::DoNotOptimize(fraction); });
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.Path()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file.Path())));
}

// Floor: the same bytes, already in memory, saved as safely as the report is: one write to
// a new file beside the target, flushed to disk, renamed over the target.
void BM_WriteReportFloor(benchmark::State& state)
{
    const BenchFile file;
    WriteScheduleReport(file.Path(), MillionRows(), MillionPeriodTerms(), NumberLocale{});
    std::ifstream in(file.Path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string temporary = file.Path() + ".new";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
            || ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), file.Path().c_str()) != 0) {
            state.SkipWithError("the floor could not write its file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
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

BENCHMARK(BM_BuildSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScheduleFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReportFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateScanFloor)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
