#include "schedule/chartdecimation.h"

#include "schedule/chartscale.h"

#include <algorithm>
#include <cstring>

namespace calverdon {
namespace {

// Four doubles at once, as GCC and Clang write vectors: one register with AVX2, two with
// SSE2, lane by lane elsewhere. `a < b ? a : b` picks lane by lane. (No function takes or
// gives one: how they are passed differs with AVX.)
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

// The balances and Total Interest of rows begin to end - 1 (at least one), four at a time.
// Made for AVX2 as well as for any x86-64 processor; the first is chosen where the processor
// has it.
[[gnu::target_clones("avx2", "default")]] void ScanColumn(const ScheduleRows& rows, std::size_t begin, std::size_t end,
                                                          ChartColumn& out)
{
    const double* const balances = rows.EndBalances();
    const double pvValue = rows.PV();
    const double pmtValue = rows.PMT();
    const Quad pv = {pvValue, pvValue, pvValue, pvValue};
    const Quad pmt = {pmtValue, pmtValue, pmtValue, pmtValue};
    const Quad four = {4.0, 4.0, 4.0, 4.0};
    const double firstBalance = balances[begin];
    const double firstInterest = rows.TotalInterest(begin);
    Quad balanceLeast = {firstBalance, firstBalance, firstBalance, firstBalance};
    Quad balanceMost = balanceLeast;
    Quad interestLeast = {firstInterest, firstInterest, firstInterest, firstInterest};
    Quad interestMost = interestLeast;
    // The periods of the four rows: whole numbers, exact in a double.
    const auto first = static_cast<double>(begin + 1);
    Quad period = {first, first + 1, first + 2, first + 3};
    std::size_t index = begin;
    for (; index + 4 <= end; index += 4) {
        Quad balance;
        std::memcpy(&balance, balances + index, sizeof balance);
        const Quad interest = balance - pv - pmt * period; // as TotalInterest makes it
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
    for (; index < end; ++index) {
        const double interest = rows.TotalInterest(index);
        out.balance.least = std::min(out.balance.least, balances[index]);
        out.balance.most = std::max(out.balance.most, balances[index]);
        out.interest.least = std::min(out.interest.least, interest);
        out.interest.most = std::max(out.interest.most, interest);
    }
}

} // namespace

std::vector<ChartColumn> DecimateSchedule(const ScheduleRows& rows, int width)
{
    std::vector<ChartColumn> columns;
    const auto periods = static_cast<long long>(rows.size());
    width = std::max(width, 1);
    columns.reserve(static_cast<std::size_t>(std::min<long long>(width, periods)));
    for (long long period = 1; period <= periods;) {
        const int column = ColumnOfPeriod(period, periods, width);
        const long long next = std::min(FirstPeriodAfterColumn(column, periods, width), periods + 1);
        ChartColumn& out = columns.emplace_back();
        out.column = column;
        ScanColumn(rows, static_cast<std::size_t>(period - 1), static_cast<std::size_t>(next - 1), out);
        period = next;
    }
    return columns;
}

} // namespace calverdon
