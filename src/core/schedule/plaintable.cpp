#include "core/schedule/plaintable.h"

#include <iterator>

namespace calverdon {

ScheduleTable::ScheduleTable(const ScheduleRows& rows)
    : rows_(rows)
    , plain_(NumberLocale{"", "."})
{
}

char* ScheduleTable::PutRow(char* out, std::size_t index, char separator) const
{
    const PeriodAmounts a = rows_.Amounts(index);
    const double amounts[] = {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
    out = plain_.Count(out, static_cast<double>(index + 1));
    return plain_.StandardList(out, amounts, std::size(amounts), separator);
}

} // namespace calverdon
