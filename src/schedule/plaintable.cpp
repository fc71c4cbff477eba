/*
 * Writes a schedule row as the period number and five amounts, each amount preceded by the
 * separator.
 */
#include "schedule/plaintable.h"

namespace calverdon {

ScheduleTable::ScheduleTable(const ScheduleRows& rows)
    : rows_(rows)
    , plain_(NumberLocale{"", "."})
{
}

// The caller provides enough room at `out`; nothing is bounds-checked or terminated, and the
// returned end is where writing can continue.
char* ScheduleTable::PutRow(char* out, std::size_t index, char separator) const
{
    const PeriodAmounts a = rows_.Amounts(index);
    out = plain_.Count(out, static_cast<double>(index + 1));
    for (const double amount : {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest}) {
        *out++ = separator;
        out = plain_.Standard(out, amount);
    }
    return out;
}

} // namespace calverdon
