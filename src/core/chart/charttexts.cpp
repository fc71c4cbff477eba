/*
 * Turns schedule rows into the chart's sentences and read-out lines, with two helpers that format
 * amounts and period numbers in the rows' own locale.
 */
#include "core/chart/charttexts.h"

namespace calverdon {
namespace {

std::string Amount(const ScheduleRows& rows, double value)
{
    return FormatStandard(value, rows.Writer().Locale());
}

std::string PeriodNumber(const ScheduleRows& rows, long long period)
{
    return FormatCount(static_cast<double>(period), rows.Writer().Locale());
}

} // namespace

std::string ChartDescription(const ScheduleRows& rows)
{
    if (rows.empty())
        return "The schedule has no periods.";
    // With no rows, 0 - 1 would wrap to a huge index, so the empty case has to return first.
    const std::size_t last = rows.size() - 1;
    const std::string total = " The total interest is " + Amount(rows, rows.TotalInterest(last)) + ".";
    const std::string first = Amount(rows, rows.EndBalance(0));
    if (last == 0)
        return "The balance is " + first + " after period 1." + total;
    // Compared as shown: a change of less than a cent is none.
    const std::string closing = Amount(rows, rows.EndBalance(last));
    const std::string span = " after period 1 to " + closing + " after period " + PeriodNumber(rows, rows.size()) + ".";
    if (closing == first)
        return "The balance stays at " + first + " from period 1 to period " + PeriodNumber(rows, rows.size()) + "."
            + total;
    // Equal texts have returned above, so the balances differ here. The comparison is signed: from
    // -50 to -20 the balance rises.
    const char* const change = rows.EndBalance(last) > rows.EndBalance(0) ? "rises" : "falls";
    return std::string("The balance ") + change + " from " + first + span + total;
}

std::array<std::string, 3> ChartReadout(const ScheduleRows& rows, long long period)
{
    // Period 1 is row 0. A period of 0 would wrap to a huge index, so it must lie between 1 and
    // rows.size().
    const auto index = static_cast<std::size_t>(period - 1);
    return {"Period " + PeriodNumber(rows, period), "Balance " + Amount(rows, rows.EndBalance(index)),
            "Total Interest " + Amount(rows, rows.TotalInterest(index))};
}

} // namespace calverdon
