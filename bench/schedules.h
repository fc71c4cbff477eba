#pragma once
// The schedules the benchmarks work on: 100,000 earning 0.001 % a year monthly, paid down by
// 0.05 a month, so that every column holds amounts of six to seven digits (and the balance
// passes zero in the longest).

#include "core/schedule/schedule.h"

namespace calverdon::bench {

ScheduleTerms LongTerms(long long rows);
// The rows of that schedule, built once for each length.
const ScheduleRows& RowsOf(long long rows);

} // namespace calverdon::bench
