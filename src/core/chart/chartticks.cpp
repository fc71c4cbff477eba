#include "core/chart/chartticks.h"

#include "core/schedule/yearlytotals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calverdon {
namespace {

// m x 10^k for the tick number `index`: divided by a power of ten when k < 0, so that the
// value is the double nearest the decimal (3 x 0.1 would give 0.30000000000000004).
double TickValue(double index, int mantissa, int exponent)
{
    const double units = index * mantissa;
    return exponent >= 0 ? units * std::pow(10.0, exponent) : units / std::pow(10.0, -exponent);
}

} // namespace

AxisRange ValueAxisRange(double least, double most)
{
    least = std::min(least, 0.0);
    most = std::max(most, 0.0);
    if (least == most)
        return {-1.0, 1.0};
    // Halves first: the span of the largest amounts would not fit a double. The margin
    // stops at the largest double, or a balance near it would put the range at infinity and
    // no line could be placed.
    const double margin = 0.05 * (most / 2 - least / 2) * 2;
    constexpr double kLargest = std::numeric_limits<double>::max();
    return {least - std::min(margin, least + kLargest), most + std::min(margin, kLargest - most)};
}

AxisTicks ChooseTicks(double lo, double hi, int maxTicks, double minStep)
{
    AxisTicks ticks;
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return ticks;
    maxTicks = std::max(maxTicks, 2);
    // Index bounds of the multiples of a step within [lo, hi]; the tolerance keeps a bound
    // that is itself a multiple (0.3 for a step of 0.1) in spite of the division's rounding.
    constexpr double kTolerance = 1e-9;
    const double perTick = (hi / 2 - lo / 2) / maxTicks * 2;
    int exponent = static_cast<int>(std::floor(std::log10(perTick))) - 1;
    if (minStep > 0.0)
        exponent = std::max(exponent, static_cast<int>(std::floor(std::log10(minStep))) - 1);
    static constexpr int kMantissas[] = {1, 2, 5};
    for (;; ++exponent) {
        for (const int mantissa : kMantissas) {
            const double step = TickValue(1.0, mantissa, exponent);
            if (!std::isfinite(step))
                return ticks;
            if (step < minStep * (1.0 - kTolerance))
                continue;
            const double first = std::ceil(lo / step - kTolerance) + 0.0; // no -0
            const double last = std::floor(hi / step + kTolerance);
            if (last - first + 1.0 > maxTicks)
                continue;
            ticks.step = step;
            for (double index = first; index <= last; ++index)
                ticks.values.push_back(TickValue(index, mantissa, exponent));
            return ticks;
        }
    }
}

TimeTicks ChooseTimeTicks(long long periods, double peryr, int maxTicks)
{
    TimeTicks time;
    if (periods <= 0)
        return time;
    // Periods/Year in hundredths, as the years of the yearly totals are counted.
    const auto hundredths = static_cast<double>(PeryrHundredths(peryr));
    const double span = static_cast<double>(periods) * 100.0 / hundredths;
    time.years = span > 2.0;
    const AxisTicks ticks = ChooseTicks(0.0, time.years ? span : static_cast<double>(periods), maxTicks, 1.0);
    time.values = ticks.values;
    for (const double value : ticks.values)
        time.periods.push_back(time.years ? value * hundredths / 100.0 : value);
    return time;
}

} // namespace calverdon
