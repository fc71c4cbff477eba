// The balance chart of a 5,000,000-row schedule: its reduction to pixel columns beside a floor
// that reads every balance once, and its whole first painting.

#include "schedule/balancechart.h"
#include "schedule/chartdecimation.h"
#include "schedule/schedule.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Floor: one pass over the balances keeping the least and the greatest, four at a time in two
// registers of two (SSE2), so that no comparison waits for the one before it.
void BM_ChartDecimate5MFloor(benchmark::State& state)
{
    const ScheduleRows& rows = ChartRows();
    const double* const balances = rows.EndBalances();
    for (auto _ : state) {
#if defined(__SSE2__)
        __m128d least[2] = {_mm_set1_pd(balances[0]), _mm_set1_pd(balances[0])};
        __m128d most[2] = {least[0], least[0]};
        for (std::size_t index = 0; index + 4 <= rows.size(); index += 4)
            for (int k = 0; k < 2; ++k) {
                const __m128d balance = _mm_loadu_pd(balances + index + 2 * k);
                least[k] = _mm_min_pd(balance, least[k]);
                most[k] = _mm_max_pd(balance, most[k]);
            }
#else
        double least[4];
        double most[4];
        std::fill(least, least + 4, balances[0]);
        std::fill(most, most + 4, balances[0]);
        for (std::size_t index = 0; index + 4 <= rows.size(); index += 4)
            for (std::size_t k = 0; k < 4; ++k) {
                least[k] = balances[index + k] < least[k] ? balances[index + k] : least[k];
                most[k] = balances[index + k] > most[k] ? balances[index + k] : most[k];
            }
#endif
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
