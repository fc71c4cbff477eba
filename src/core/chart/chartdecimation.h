#pragma once
// The balance chart's two lines reduced to what a plot of a given width can show: for every
// pixel column, the first, last, least and greatest value of the periods in it. A line drawn
// through those four points of each column covers the same pixels as one drawn through every
// period, so that a chart of millions of periods draws a few thousand points.

#include "core/schedule/schedule.h"

#include <vector>

namespace calverdon {

struct SeriesSpan {
    double first = 0.0;
    double last = 0.0;
    double least = 0.0;
    double most = 0.0;
};

// The periods of one pixel column: the balance after each (Future Value) and the Total
// Interest so far.
struct ChartColumn {
    int column = 0;
    SeriesSpan balance;
    SeriesSpan interest;
};

// The columns of a plot `width` pixels wide (at least 1) that hold a period, from left to
// right, each period in column ColumnOfPeriod. With width 1 the one column gives the least and
// greatest values of the whole schedule. Each period is read once.
std::vector<ChartColumn> DecimateSchedule(const ScheduleRows& rows, int width);

} // namespace calverdon
