// The balance chart of a 5,000,000-row schedule: its reduction to pixel columns beside a floor
// that reads every balance once, and its whole first painting.

#include "core/chart/chartdecimation.h"
#include "core/schedule/schedule.h"
#include "ui/detail/balancechart.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace calverdon;

constexpr long long kChartRows = 5'000'000;
// The plot of a chart about 1,100 pixels wide.
constexpr int kPlotWidth = 1000;

// A loan at 0.001 % a year paid down by 0.05 a month past zero: both lines rise and fall.
const ScheduleRows& ChartRows()
{
    static const ScheduleRows rows = [] {
        ScheduleTerms terms = ReadBackTerms(100000, 0, -0.05, static_cast<double>(kChartRows), 12, 0.001, false,
                                            NumberLocale{});
        ScheduleRows built;
        BuildScheduleRows(terms, kChartRows, NumberLocale{}, built);
        return built;
    }();
    return rows;
}

void BM_ChartDecimate5M(benchmark::State& state)
{
    const ScheduleRows& rows = ChartRows();
    std::size_t columns = 0;
    for (auto _ : state) {
        const std::vector<ChartColumn> decimated = DecimateSchedule(rows, kPlotWidth);
        columns = decimated.size();
        benchmark::DoNotOptimize(decimated.data());
    }
    state.counters["columns"] = static_cast<double>(columns);
}

// The floor's pass: the least and the greatest of `count` balances, four at a time and
// fetched ahead as the chart's reduction reads them, for AVX2 where the processor has it.
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void BalanceExtremes(const double* balances, std::size_t count, double& least, double& most)
{
    Quad low = {balances[0], balances[0], balances[0], balances[0]};
    Quad high = low;
    for (std::size_t index = 0; index + 4 <= count; index += 4) {
        __builtin_prefetch(balances + std::min(index + 1024, count - 1)); // 8 KiB ahead, as the reduction asks
        Quad balance;
        std::memcpy(&balance, balances + index, sizeof balance);
        low = balance < low ? balance : low;
        high = balance > high ? balance : high;
    }
    least = std::min({low[0], low[1], low[2], low[3]});
    most = std::max({high[0], high[1], high[2], high[3]});
}

// Floor: one pass over the balances, keeping the least and the greatest.
void BM_ChartDecimate5MFloor(benchmark::State& state)
{
    const ScheduleRows& rows = ChartRows();
    for (auto _ : state) {
        double least = 0.0;
        double most = 0.0;
        BalanceExtremes(rows.EndBalances(), rows.size(), least, most);
        benchmark::DoNotOptimize(least);
        benchmark::DoNotOptimize(most);
    }
}

// The chart shown for the first time: the schedule's range found, the plot laid out and
// reduced to its columns, everything painted into a picture of 1,100 x 650 pixels.
void BM_ChartPaint5M(benchmark::State& state)
{
    const ScheduleRows& rows = ChartRows();
    BalanceChart chart;
    chart.resize(1100, 650);
    for (auto _ : state) {
        chart.SetSchedule(&rows, 12);
        const QImage picture = chart.Picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK(BM_ChartDecimate5M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDecimate5MFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaint5M)->Unit(benchmark::kMillisecond);
