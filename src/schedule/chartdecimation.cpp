#include "schedule/chartdecimation.h"

#include "schedule/chartscale.h"

#include <algorithm>

namespace calverdon {

std::vector<ChartColumn> DecimateSchedule(const ScheduleRows& rows, int width)
{
    std::vector<ChartColumn> columns;
    const auto periods = static_cast<long long>(rows.size());
    width = std::max(width, 1);
    columns.reserve(static_cast<std::size_t>(std::min<long long>(width, periods)));
    for (long long period = 1; period <= periods;) {
        const int column = ColumnOfPeriod(period, periods, width);
        const long long next = std::min(FirstPeriodAfterColumn(column, periods, width), periods + 1);
        const auto begin = static_cast<std::size_t>(period - 1);
        const auto end = static_cast<std::size_t>(next - 1);

        // Four running extremes with no dependence between them, so the loop keeps the
        // processor busy and reads each balance once.
        double balanceLeast = rows.EndBalance(begin);
        double balanceMost = balanceLeast;
        double interestLeast = rows.TotalInterest(begin);
        double interestMost = interestLeast;
        for (std::size_t index = begin + 1; index < end; ++index) {
            const double balance = rows.EndBalance(index);
            const double interest = rows.TotalInterest(index);
            balanceLeast = balance < balanceLeast ? balance : balanceLeast;
            balanceMost = balance > balanceMost ? balance : balanceMost;
            interestLeast = interest < interestLeast ? interest : interestLeast;
            interestMost = interest > interestMost ? interest : interestMost;
        }
        ChartColumn& out = columns.emplace_back();
        out.column = column;
        out.balance = {rows.EndBalance(begin), rows.EndBalance(end - 1), balanceLeast, balanceMost};
        out.interest = {rows.TotalInterest(begin), rows.TotalInterest(end - 1), interestLeast, interestMost};
        period = next;
    }
    return columns;
}

} // namespace calverdon
