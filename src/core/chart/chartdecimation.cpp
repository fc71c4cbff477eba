#include "core/chart/chartdecimation.h"

#include "core/chart/chartscale.h"

#include <algorithm>
#include <cstring>

namespace calverdon {
namespace {

// Four doubles at once, as GCC and Clang write vectors: one register with AVX2, two with
// SSE2, lane by lane elsewhere. `a < b ? a : b` picks lane by lane. (No function takes or
// gives one: how they are passed differs with AVX.)
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

// How far ahead the balances are fetched: 8 KiB.
constexpr std::size_t kPrefetchRows = 1024;

// On x86-64 the scan is made for AVX2 as well as for any processor of the kind, and the
// first is chosen where the processor has it; elsewhere it is made once.
#if defined(__x86_64__)
#define CALVERDON_FOR_AVX2_TOO [[gnu::target_clones("avx2", "default")]]
#else
#define CALVERDON_FOR_AVX2_TOO
#endif

// The balances and Total Interest of rows begin to end - 1 (at least one), eight at a time.
CALVERDON_FOR_AVX2_TOO void ScanColumn(const ScheduleRows& rows, std::size_t begin, std::size_t end, ChartColumn& out)
{
    const double* const balances = rows.EndBalances();
    const std::size_t lastRow = rows.size() - 1;
    const double pvValue = rows.PV();
    const double pmtValue = rows.PMT();
    const Quad pv = {pvValue, pvValue, pvValue, pvValue};
    const Quad pmt = {pmtValue, pmtValue, pmtValue, pmtValue};
    const Quad four = {4.0, 4.0, 4.0, 4.0};
    const double firstBalance = balances[begin];
    const double firstInterest = rows.TotalInterest(begin);
    // Two sets of extremes, four rows each, so that no comparison waits for the one before.
    Quad balanceLeast[2];
    Quad balanceMost[2];
    Quad interestLeast[2];
    Quad interestMost[2];
    Quad period[2]; // the periods of the rows: whole numbers, exact in a double
    const auto first = static_cast<double>(begin + 1);
    for (int k = 0; k < 2; ++k) {
        balanceLeast[k] = Quad{firstBalance, firstBalance, firstBalance, firstBalance};
        balanceMost[k] = balanceLeast[k];
        interestLeast[k] = Quad{firstInterest, firstInterest, firstInterest, firstInterest};
        interestMost[k] = interestLeast[k];
        const double at = first + 4 * k;
        period[k] = Quad{at, at + 1, at + 2, at + 3};
    }
    const Quad eight = four + four;
    std::size_t index = begin;
    for (; index + 8 <= end; index += 8) {
        // The loop does enough per row that the processor runs too few rows ahead to keep
        // the memory busy: the rows some pages on are asked for now.
        __builtin_prefetch(balances + std::min(index + kPrefetchRows, lastRow));
        for (int k = 0; k < 2; ++k) {
            Quad balance;
            std::memcpy(&balance, balances + index + 4 * k, sizeof balance);
            const Quad interest = balance - pv - pmt * period[k]; // as TotalInterest makes it
            period[k] += eight;
            balanceLeast[k] = balance < balanceLeast[k] ? balance : balanceLeast[k];
            balanceMost[k] = balance > balanceMost[k] ? balance : balanceMost[k];
            interestLeast[k] = interest < interestLeast[k] ? interest : interestLeast[k];
            interestMost[k] = interest > interestMost[k] ? interest : interestMost[k];
        }
    }
    out.balance = {firstBalance, balances[end - 1], firstBalance, firstBalance};
    out.interest = {firstInterest, rows.TotalInterest(end - 1), firstInterest, firstInterest};
    for (int k = 0; k < 2; ++k)
        for (int lane = 0; lane < 4; ++lane) {
            out.balance.least = std::min(out.balance.least, balanceLeast[k][lane]);
            out.balance.most = std::max(out.balance.most, balanceMost[k][lane]);
            out.interest.least = std::min(out.interest.least, interestLeast[k][lane]);
            out.interest.most = std::max(out.interest.most, interestMost[k][lane]);
        }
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
