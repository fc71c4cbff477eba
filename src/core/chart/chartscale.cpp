/*
 * Converts between schedule values and plot pixels. ColumnOfPeriod and FirstPeriodAfterColumn
 * share one rounding rule in whole numbers, so they must change together; ChartScale adds the
 * plot's offset and the value axis, and NearestPeriod leads from a pixel back to a period.
 */
#include "core/chart/chartscale.h"

#include <algorithm>
#include <cmath>

namespace calverdon {

int ColumnOfPeriod(long long period, long long periods, int width)
{
    if (width <= 1 || periods <= 0)
        return 0;
    // round(period (width - 1) / periods), halves up.
    const long long spread = static_cast<long long>(width) - 1;
    // Period 5 of 8 at width 5 lies at 2.5: (40 + 8) / 16 gives column 3.
    return static_cast<int>((2 * period * spread + periods) / (2 * periods));
}

long long FirstPeriodAfterColumn(int column, long long periods, int width)
{
    if (width <= 1 || column >= width - 1)
        return periods + 1;
    // The least j whose column passes `column`: 2 j (width - 1) >= periods (2 column + 1).
    const long long spread = 2 * (static_cast<long long>(width) - 1);
    const long long bound = periods * (2 * static_cast<long long>(column) + 1);
    // Rounds the division up: with 8 periods at width 5, column 2 gives (40 + 7) / 8, so period 5
    // opens column 3.
    return (bound + spread - 1) / spread;
}

ChartScale::ChartScale(int left, int top, int width, int height, long long periods, AxisRange values)
    : left_(left)
    , top_(top)
    , width_(std::max(width, 1))
    , height_(std::max(height, 1))
    , periods_(std::max(periods, 1LL))
    , values_(values)
{
}

int ChartScale::XAt(double period) const
{
    const double fraction = std::clamp(period / static_cast<double>(periods_), -1.0, 2.0);
    return left_ + static_cast<int>(std::lround(fraction * (width_ - 1)));
}

int ChartScale::Y(double value) const
{
    // In halves, so that the range of the largest amounts does not overflow.
    const double span = values_.hi / 2 - values_.lo / 2;
    // Pixel rows grow downwards, so the highest value gives 0 and the lowest 1.
    double fraction = (values_.hi / 2 - value / 2) / span;
    if (!(fraction >= -1.0)) // also not a number
        fraction = -1.0;
    fraction = std::min(fraction, 2.0);
    return top_ + static_cast<int>(std::lround(fraction * (height_ - 1)));
}

long long ChartScale::NearestPeriod(int x) const
{
    if (width_ <= 1)
        return periods_;
    const double period = std::round(static_cast<double>(x - left_) * static_cast<double>(periods_) / (width_ - 1));
    // Pixels left of the plot give period 1, not 0.
    return static_cast<long long>(std::clamp(period, 1.0, static_cast<double>(periods_)));
}

} // namespace calverdon
