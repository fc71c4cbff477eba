// The 5,000,000-row schedule built as the Detail window builds it, beside a floor that
// computes the same amounts and stores nothing; each in the register state of a clean start
// and in the one Qt's painting leaves (the window paints its progress bar before the build
// and at each step).

#include "registerstate.h"
#include "schedules.h"

#include "core/schedule/schedule.h"
#include "core/tvm/vectorstate.h"

#include <benchmark/benchmark.h>

namespace calverdon::bench {
namespace {

constexpr long long kBuildRows = 5'000'000;

void BM_BuildSchedule5M(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    double bytesPerRow = 0.0;
    for (auto _ : state) {
        // As the Detail window builds it: into a new row store, with a progress step every 5 %.
        ScheduleRows rows;
        ScheduleTerms terms = LongTerms(kBuildRows);
        SetRegisterState(state);
        const bool complete = BuildScheduleRows(terms, kBuildRows, NumberLocale{}, rows, BuildProgressStep(kBuildRows),
                                                [painted](long long) {
                                                    if (painted)
                                                        PaintAsQtDoes();
                                                    return true;
                                                });
        benchmark::DoNotOptimize(complete);
        bytesPerRow = static_cast<double>(rows.ByteSize()) / static_cast<double>(rows.size());
    }
    CountRegisterState(state);
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kBuildRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

// Floor: the same five amounts of every row computed, and nothing stored.
void BM_BuildSchedule5MFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const ScheduleTerms terms = LongTerms(kBuildRows);
        SetRegisterState(state);
        LeaveWideVectorState(); // one instruction, as the least the machine can do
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
    CountRegisterState(state);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kBuildRows),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_BuildSchedule5M)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSchedule5MFloor)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace calverdon::bench
