// The balance chart of a 5,000,000-row schedule: its reduction to pixel columns beside a floor
// that does the same work plainly, each in both register states, and its whole first
// painting.

#include "registerstate.h"
#include "schedules.h"

#include "core/chart/chartdecimation.h"
#include "core/chart/chartscale.h"
#include "ui/detail/balancechart.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

namespace calverdon::bench {
namespace {

constexpr long long kChartRows = 5'000'000;
// The plot of a chart about 1,100 pixels wide.
constexpr int kPlotWidth = 1000;

void BM_ChartDecimate5M(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kChartRows);
    std::size_t columns = 0;
    for (auto _ : state) {
        SetRegisterState(state);
        const std::vector<ChartColumn> decimated = DecimateSchedule(rows, kPlotWidth);
        columns = decimated.size();
        benchmark::DoNotOptimize(decimated.data());
    }
    CountRegisterState(state);
    state.counters["columns"] = static_cast<double>(columns);
}

using Quad = double __attribute__((vector_size(4 * sizeof(double))));

// The floor's column: the first, last, least and greatest balance and Total Interest of rows
// begin to end - 1, four at a time with one set of extremes, the balances fetched 8 KiB
// ahead; for AVX2 where the processor has it.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void FloorColumn(const ScheduleRows& rows, std::size_t begin, std::size_t end, ChartColumn& out)
{
    const double* const balances = rows.EndBalances();
    const double pv = rows.PV();
    const double pmt = rows.PMT();
    const Quad pvs = {pv, pv, pv, pv};
    const Quad pmts = {pmt, pmt, pmt, pmt};
    const auto at = static_cast<double>(begin + 1);
    Quad period = {at, at + 1, at + 2, at + 3};
    const Quad four = {4, 4, 4, 4};
    const double firstBalance = balances[begin];
    const double firstInterest = rows.TotalInterest(begin);
    Quad balanceLeast = {firstBalance, firstBalance, firstBalance, firstBalance};
    Quad balanceMost = balanceLeast;
    Quad interestLeast = {firstInterest, firstInterest, firstInterest, firstInterest};
    Quad interestMost = interestLeast;
    std::size_t k = begin;
    for (; k + 4 <= end; k += 4) {
        __builtin_prefetch(balances + k + 1024);
        Quad balance;
        std::memcpy(&balance, balances + k, sizeof balance);
        const Quad interest = balance - pvs - pmts * period;
        period += four;
        balanceLeast = balance < balanceLeast ? balance : balanceLeast;
        balanceMost = balance > balanceMost ? balance : balanceMost;
        interestLeast = interest < interestLeast ? interest : interestLeast;
        interestMost = interest > interestMost ? interest : interestMost;
    }
    out.balance = {firstBalance, balances[end - 1],
                   std::min({balanceLeast[0], balanceLeast[1], balanceLeast[2], balanceLeast[3]}),
                   std::max({balanceMost[0], balanceMost[1], balanceMost[2], balanceMost[3]})};
    out.interest = {firstInterest, rows.TotalInterest(end - 1),
                    std::min({interestLeast[0], interestLeast[1], interestLeast[2], interestLeast[3]}),
                    std::max({interestMost[0], interestMost[1], interestMost[2], interestMost[3]})};
    for (; k < end; ++k) {
        const double interest = rows.TotalInterest(k);
        out.balance.least = std::min(out.balance.least, balances[k]);
        out.balance.most = std::max(out.balance.most, balances[k]);
        out.interest.least = std::min(out.interest.least, interest);
        out.interest.most = std::max(out.interest.most, interest);
    }
}

// The floor's reduction, into columns made once.
void FloorDecimate(const ScheduleRows& rows, std::vector<ChartColumn>& columns)
{
    const auto periods = static_cast<long long>(rows.size());
    columns.clear();
    for (long long period = 1; period <= periods;) {
        const int column = ColumnOfPeriod(period, periods, kPlotWidth);
        const long long next = std::min(FirstPeriodAfterColumn(column, periods, kPlotWidth), periods + 1);
        ChartColumn& out = columns.emplace_back();
        out.column = column;
        FloorColumn(rows, static_cast<std::size_t>(period - 1), static_cast<std::size_t>(next - 1), out);
        period = next;
    }
}

bool SameSpan(const SeriesSpan& a, const SeriesSpan& b)
{
    return a.first == b.first && a.last == b.last && a.least == b.least && a.most == b.most;
}

// Floor: the same columns with the same first, last, least and greatest values of both
// lines (checked against the reduction's), each period read once.
void BM_ChartDecimate5MFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kChartRows);
    std::vector<ChartColumn> columns;
    columns.reserve(kPlotWidth);
    FloorDecimate(rows, columns);
    const std::vector<ChartColumn> code = DecimateSchedule(rows, kPlotWidth);
    const bool same = std::equal(code.begin(), code.end(), columns.begin(), columns.end(), [](auto& a, auto& b) {
        return a.column == b.column && SameSpan(a.balance, b.balance) && SameSpan(a.interest, b.interest);
    });
    if (!same) {
        state.SkipWithError("the floor's columns are not the reduction's");
        return;
    }
    for (auto _ : state) {
        SetRegisterState(state);
        FloorDecimate(rows, columns);
        benchmark::DoNotOptimize(columns.data());
    }
    CountRegisterState(state);
    state.counters["columns"] = static_cast<double>(columns.size());
}

// The chart shown for the first time: the schedule's range found, the plot laid out and
// reduced to its columns, everything painted into a picture of 1,100 x 650 pixels.
void BM_ChartPaint5M(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kChartRows);
    BalanceChart chart;
    chart.resize(1100, 650);
    for (auto _ : state) {
        chart.SetSchedule(&rows, 12);
        const QImage picture = chart.Picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_ChartDecimate5M)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDecimate5MFloor)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaint5M)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace calverdon::bench
