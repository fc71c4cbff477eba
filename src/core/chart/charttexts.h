#pragma once
// The words of the balance chart: its description for a screen reader, and the read-out of
// the period under the pointer.

#include "core/schedule/schedule.h"

#include <array>
#include <string>

namespace calverdon {

// The first and last balance and the total interest in a sentence, for example "The balance
// falls from 9,022.29 after period 1 to -0.04 after period 10. The total interest is 277.06."
// Amounts in "Standard" and period numbers in the count format of the rows' locale.
std::string ChartDescription(const ScheduleRows& rows);

// The three lines shown for period `period` (1 to rows.size()): "Period 13",
// "Balance 8,000.00" and "Total Interest 500.00".
std::array<std::string, 3> ChartReadout(const ScheduleRows& rows, long long period);

} // namespace calverdon
