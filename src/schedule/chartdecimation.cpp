#include "schedule/chartdecimation.h"

#include "schedule/chartscale.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace calverdon {
namespace {

// Two doubles at once: with SSE2 (every x86-64 processor) in one register, else one by one.
// Min and Max are the comparisons `a < b ? a : b` and `a > b ? a : b`, lane by lane.
#if defined(__SSE2__)
struct Pair {
    __m128d v;
};
Pair Load(const double* values)
{
    return {_mm_loadu_pd(values)};
}
Pair Both(double value)
{
    return {_mm_set1_pd(value)};
}
Pair operator+(Pair a, Pair b)
{
    return {_mm_add_pd(a.v, b.v)};
}
Pair operator-(Pair a, Pair b)
{
    return {_mm_sub_pd(a.v, b.v)};
}
Pair operator*(Pair a, Pair b)
{
    return {_mm_mul_pd(a.v, b.v)};
}
Pair Min(Pair a, Pair b)
{
    return {_mm_min_pd(a.v, b.v)};
}
Pair Max(Pair a, Pair b)
{
    return {_mm_max_pd(a.v, b.v)};
}
double Least(Pair a)
{
    return std::min(_mm_cvtsd_f64(a.v), _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v)));
}
double Most(Pair a)
{
    return std::max(_mm_cvtsd_f64(a.v), _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v)));
}
#else
struct Pair {
    double v[2];
};
Pair Load(const double* values)
{
    return {{values[0], values[1]}};
}
Pair Both(double value)
{
    return {{value, value}};
}
Pair operator+(Pair a, Pair b)
{
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}};
}
Pair operator-(Pair a, Pair b)
{
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}};
}
Pair operator*(Pair a, Pair b)
{
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}};
}
Pair Min(Pair a, Pair b)
{
    return {{a.v[0] < b.v[0] ? a.v[0] : b.v[0], a.v[1] < b.v[1] ? a.v[1] : b.v[1]}};
}
Pair Max(Pair a, Pair b)
{
    return {{a.v[0] > b.v[0] ? a.v[0] : b.v[0], a.v[1] > b.v[1] ? a.v[1] : b.v[1]}};
}
double Least(Pair a)
{
    return std::min(a.v[0], a.v[1]);
}
double Most(Pair a)
{
    return std::max(a.v[0], a.v[1]);
}
#endif

// The balances and Total Interest of rows begin to end - 1 (at least one), four at a time in
// two pairs, so that no comparison waits for the one before it.
void ScanColumn(const ScheduleRows& rows, std::size_t begin, std::size_t end, ChartColumn& out)
{
    const double* const balances = rows.EndBalances();
    const Pair pv = Both(rows.PV());
    const Pair pmt = Both(rows.PMT());
    const Pair four = Both(4.0);
    Pair balanceLeast[2] = {Both(balances[begin]), Both(balances[begin])};
    Pair balanceMost[2] = {balanceLeast[0], balanceLeast[0]};
    Pair interestLeast[2] = {Both(rows.TotalInterest(begin)), Both(rows.TotalInterest(begin))};
    Pair interestMost[2] = {interestLeast[0], interestLeast[0]};
    // The periods of the four rows: whole numbers, exact in a double.
    const auto first = static_cast<double>(begin + 1);
    Pair period[2] = {Load(std::array{first, first + 1}.data()), Load(std::array{first + 2, first + 3}.data())};
    std::size_t index = begin;
    for (; index + 4 <= end; index += 4) {
        for (int k = 0; k < 2; ++k) {
            const Pair balance = Load(balances + index + 2 * k);
            const Pair interest = balance - pv - pmt * period[k]; // as TotalInterest makes it
            period[k] = period[k] + four;
            balanceLeast[k] = Min(balance, balanceLeast[k]);
            balanceMost[k] = Max(balance, balanceMost[k]);
            interestLeast[k] = Min(interest, interestLeast[k]);
            interestMost[k] = Max(interest, interestMost[k]);
        }
    }
    out.balance = {balances[begin], balances[end - 1], std::min(Least(balanceLeast[0]), Least(balanceLeast[1])),
                   std::max(Most(balanceMost[0]), Most(balanceMost[1]))};
    out.interest = {rows.TotalInterest(begin), rows.TotalInterest(end - 1),
                    std::min(Least(interestLeast[0]), Least(interestLeast[1])),
                    std::max(Most(interestMost[0]), Most(interestMost[1]))};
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
