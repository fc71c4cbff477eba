/*
 * Lays out one year's totals as a line of right-aligned fields, in a buffer the caller sizes with
 * LineRoom before PutLine fills it.
 */
#include "core/schedule/yearlyreport.h"

#include <cstring>
#include <iterator>
#include <string_view>

namespace calverdon {

std::size_t YearlyReportTable::LineRoom(const ReportWidths& widths) const
{
    std::size_t room = 0;
    // Width and cell room are added, not the larger taken, because PutLine first makes the
    // periods' text a full field width in.
    for (const std::size_t width : widths)
        room += width + years_.CellRoom();
    return room;
}

char* YearlyReportTable::PutLine(char* out, std::size_t index, const ReportWidths& widths) const
{
    const YearTotals totals = years_.Totals(index);
    const NumberWriter& writer = years_.Writer();
    out = writer.CountField(out, static_cast<double>(totals.Year), widths[0]);
    // The periods' text is made first: its width in characters decides the blanks before it.
    char* const periods = out + widths[1];
    char* const end = years_.PutCell(periods, index, 1);
    const std::size_t characters = TextLength(std::string_view(periods, static_cast<std::size_t>(end - periods)));
    // The dash is three bytes but one character: "13–24" has 5 characters, so a width of 17 gets
    // 12 blanks.
    const std::size_t blanks = characters < widths[1] ? widths[1] - characters : 0;
    // Those 7 bytes move left by only 5, so source and target overlap.
    std::memmove(out + blanks, periods, static_cast<std::size_t>(end - periods));
    std::memset(out, ' ', blanks);
    out += blanks + static_cast<std::size_t>(end - periods);
    const double amounts[] = {totals.Payments, totals.Interest, totals.FutureValue, totals.TotalInterest};
    return writer.StandardFields(out, amounts, widths.data() + 2, std::size(amounts));
}

} // namespace calverdon
