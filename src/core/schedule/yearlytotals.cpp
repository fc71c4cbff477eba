#include "core/schedule/yearlytotals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace calverdon {
namespace {

// Periods/Year of 1.00 in hundredths: from there on every year has a period.
constexpr long long kOnePerYear = 100;

constexpr std::string_view kPeriodsDash = "\u2013"; // "13–24"

} // namespace

long long PeryrHundredths(double peryr)
{
    // Every period of the longest schedule lies in year 1 from this many on.
    constexpr long long kAllInYearOne = 100 * kMaxScheduleRows;
    const double scaled = peryr * 100.0;
    if (!(scaled < static_cast<double>(kAllInYearOne))) // also infinity and NaN
        return kAllInYearOne;
    return std::max(1LL, std::llround(scaled));
}

long long YearOfPeriod(long long period, double peryr)
{
    const long long hundredths = PeryrHundredths(peryr);
    return (100 * period + hundredths - 1) / hundredths;
}

ScheduleYears::ScheduleYears(const ScheduleRows& rows, double peryr)
    : rows_(&rows)
    , hundredths_(PeryrHundredths(peryr))
{
    if (rows.empty())
        return;
    const auto periods = static_cast<long long>(rows.size());
    // With a period a year or more every year has one; with fewer every period is a year of
    // its own, the years between them having none.
    const long long entries = hundredths_ >= kOnePerYear ? YearOfPeriod(periods, peryr) : periods;
    sums_.reserve(static_cast<std::size_t>(entries));
    for (std::size_t index = 0; index < static_cast<std::size_t>(entries); ++index) {
        Sums sums{0.0, 0.0};
        const long long last = LastPeriod(index);
        for (long long period = FirstPeriod(index); period <= last; ++period) {
            const PeriodAmounts amounts = rows.Amounts(static_cast<std::size_t>(period - 1));
            sums.payments += amounts.Payment;
            sums.interest += amounts.Interest;
        }
        sums_.push_back(sums);
    }
}

long long ScheduleYears::FirstPeriod(std::size_t index) const
{
    const auto entry = static_cast<long long>(index);
    return hundredths_ >= kOnePerYear ? entry * hundredths_ / 100 + 1 : entry + 1;
}

long long ScheduleYears::LastPeriod(std::size_t index) const
{
    const auto entry = static_cast<long long>(index);
    if (hundredths_ < kOnePerYear)
        return entry + 1;
    // The largest period j with 100 j <= (year) x hundredths, the last year cut short.
    return std::min(static_cast<long long>(rows_->size()), (entry + 1) * hundredths_ / 100);
}

YearTotals ScheduleYears::Totals(std::size_t index) const
{
    YearTotals totals;
    totals.FirstPeriod = FirstPeriod(index);
    totals.LastPeriod = LastPeriod(index);
    totals.Year = hundredths_ >= kOnePerYear ? static_cast<long long>(index) + 1
                                             : (100 * totals.LastPeriod + hundredths_ - 1) / hundredths_;
    totals.Payments = sums_[index].payments;
    totals.Interest = sums_[index].interest;
    const PeriodAmounts last = rows_->Amounts(static_cast<std::size_t>(totals.LastPeriod - 1));
    totals.FutureValue = last.EndBalance;
    totals.TotalInterest = last.TotalInterest;
    return totals;
}

std::size_t ScheduleYears::CellRoom() const
{
    return 2 * Writer().Room() + kPeriodsDash.size();
}

char* ScheduleYears::PutCell(char* out, std::size_t index, int column) const
{
    const YearTotals totals = Totals(index);
    const NumberWriter& writer = Writer();
    switch (column) {
    case 0:
        return writer.Count(out, static_cast<double>(totals.Year));
    case 1:
        out = writer.Count(out, static_cast<double>(totals.FirstPeriod));
        std::memcpy(out, kPeriodsDash.data(), kPeriodsDash.size());
        return writer.Count(out + kPeriodsDash.size(), static_cast<double>(totals.LastPeriod));
    case 2:
        return writer.Standard(out, totals.Payments);
    case 3:
        return writer.Standard(out, totals.Interest);
    case 4:
        return writer.Standard(out, totals.FutureValue);
    default:
        return writer.Standard(out, totals.TotalInterest);
    }
}

} // namespace calverdon
