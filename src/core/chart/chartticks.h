#pragma once
// The axes of the balance chart: the value range the y axis shows, and round tick values
// (multiples of 1, 2 or 5 x 10^k) for either axis.

#include <vector>

namespace calverdon {

struct AxisRange {
    double lo = 0.0;
    double hi = 1.0;
};

// The range the value axis shows for values from `least` to `most`: zero always included,
// so that no change looks larger than it is, and 5 % of the span added at both ends (as far
// as a double reaches), so that no line runs along the frame. Values all alike get a range
// around them.
AxisRange ValueAxisRange(double least, double most);

// Tick values on an axis from `lo` to `hi`: the multiples within it of the smallest round step
// (1, 2 or 5 x 10^k, and no smaller than `minStep`) that gives at most `maxTicks` of them
// (at least 2 asked for). Each value is the double nearest its decimal (0.3, not 3 x 0.1).
struct AxisTicks {
    double step = 0.0;
    std::vector<double> values;
};
AxisTicks ChooseTicks(double lo, double hi, int maxTicks, double minStep);

// The time axis of a schedule of `periods` periods, from its start to the end of the last
// period: counted in years when it spans more than two years, else in periods; ticks at whole
// numbers of the unit, at most `maxTicks` of them.
struct TimeTicks {
    bool years = false;
    std::vector<double> values; // in the axis' unit
    std::vector<double> periods; // where each falls, in periods from the start
};
TimeTicks ChooseTimeTicks(long long periods, double peryr, int maxTicks);

} // namespace calverdon
