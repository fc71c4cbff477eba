#pragma once
// Where the balance chart puts its values: the plot is a rectangle of pixels, its x axis the
// time from the start (period 0) to the end of the last period N, its y axis a value range.

#include "core/chart/chartticks.h"

namespace calverdon {

// The pixel column (0 to width - 1) of period `period` of `periods`: the nearest to
// period x (width - 1) / periods. Whole numbers throughout, so that the decimation and the
// drawing agree on every period's column.
int ColumnOfPeriod(long long period, long long periods, int width);

// The first period that lies right of column `column`, so that column `column` holds the
// periods from the one after the previous column's to the one before this.
long long FirstPeriodAfterColumn(int column, long long periods, int width);

class ChartScale {
public:
    ChartScale() = default;
    // The plot's rectangle in pixels, its number of periods (at least 1) and its value range.
    ChartScale(int left, int top, int width, int height, long long periods, AxisRange values);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    long long Periods() const { return periods_; }
    const AxisRange& Values() const { return values_; }

    // The pixel column of the end of a period, and of any point in time counted in periods
    // (a tick between two periods).
    int X(long long period) const { return left_ + ColumnOfPeriod(period, periods_, width_); }
    int XAt(double period) const;
    // The pixel row of a value; values far outside the range stay within a plot's height of it.
    int Y(double value) const;

    // The period (1 to Periods()) whose end is nearest to pixel column x.
    long long NearestPeriod(int x) const;

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 1;
    int height_ = 1;
    long long periods_ = 1;
    AxisRange values_;
};

} // namespace calverdon
