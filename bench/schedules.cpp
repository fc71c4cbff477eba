/*
 * Builds the benchmark schedules and keeps them for reuse by length.
 */
#include "schedules.h"

#include <map>

namespace calverdon::bench {

ScheduleTerms LongTerms(long long rows)
{
    return ReadBackTerms(100000, 0, -0.05, static_cast<double>(rows), 12, 0.001, false, NumberLocale{});
}

const ScheduleRows& RowsOf(long long rows)
{
    static std::map<long long, ScheduleRows> built;
    // A new length starts as an empty entry; map references stay valid when other lengths are
    // added later.
    ScheduleRows& schedule = built[rows];
    if (schedule.size() != static_cast<std::size_t>(rows)) {
        ScheduleTerms terms = LongTerms(rows);
        BuildScheduleRows(terms, rows, NumberLocale{}, schedule);
    }
    return schedule;
}

} // namespace calverdon::bench
