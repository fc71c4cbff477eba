#include "core/schedule/plaintable.h"

#include "core/format/quickfields.h"

#include <string>

namespace calverdon {

ScheduleTable::ScheduleTable(const ScheduleRows& rows, std::string_view decimal)
    : rows_(rows)
    , plain_(NumberLocale{"", std::string(decimal)})
{
}

char* ScheduleTable::PutRow(char* out, std::size_t index, char separator) const
{
    // Inline, field by field: a CSV file of millions of rows spends its time here.
    const QuickFields fields(plain_);
    const PeriodAmounts a = rows_.Amounts(index);
    out = fields.Count(out, index + 1);
    *out++ = separator;
    out = fields.Standard(out, a.StartBalance);
    *out++ = separator;
    out = fields.Standard(out, a.Payment);
    *out++ = separator;
    out = fields.Standard(out, a.Interest);
    *out++ = separator;
    out = fields.Standard(out, a.EndBalance);
    *out++ = separator;
    return fields.Standard(out, a.TotalInterest);
}

} // namespace calverdon
