#include "core/schedule/plaintable.h"

#include <iterator>
#include <string>

namespace calverdon {

ScheduleTable::ScheduleTable(const ScheduleRows& rows, std::string_view decimal)
    : rows_(rows)
    , plain_(NumberLocale{"", std::string(decimal)})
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
