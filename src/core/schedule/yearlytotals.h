#pragma once
// The schedule year by year: which periods make up each year, and the year's payments,
// interest and closing balance, summed from the rows the Detail grid shows.

#include "core/schedule/gridcells.h"
#include "core/schedule/schedule.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace calverdon {

// The two-line headings of the yearly grid's six columns, the lines separated by CR.
inline constexpr std::array<std::string_view, kScheduleColumns> kYearlyHeadings = {
    " \rYear", " \rPeriods", "Payments/\rDeposits", " \rInterest", "Future\rValue", "Total\rInterest"};

// Periods/Year as the schedule counts years with it: in hundredths, the two decimals it is
// displayed with, so that 2.30 periods a year put period 23 at the end of year 10 however the
// binary value of 2.3 falls. At least 1; values beyond the longest schedule are cut to a
// number that still puts every period of it in year 1.
long long PeryrHundredths(double peryr);

// The year period `period` (1 for the first) belongs to: ceil(period / Periods per Year).
long long YearOfPeriod(long long period, double peryr);

// One year of the schedule.
struct YearTotals {
    long long Year = 0;
    long long FirstPeriod = 0;
    long long LastPeriod = 0;
    double Payments = 0.0; // the year's Payment/Deposit values added in period order
    double Interest = 0.0; // the year's Interest This Period values added in period order
    double FutureValue = 0.0; // the balance after the year's last period
    double TotalInterest = 0.0; // the Total Interest of that period
};

// The years of a schedule, one for every year in which a period ends: with one period a year
// or more these are years 1, 2, 3, ...; with fewer (a period longer than a year) some years
// have no period and no entry. The last year holds what is left and may be shorter. The sums
// are made once, from the rows' stored amounts, when the years are counted; the rows must
// outlive this object and stay as they are. As a grid: column 0 is the year and column 1 the
// periods ("13–24"), in the count format, columns 2 to 5 the amounts in "Standard", each
// right-aligned under its kYearlyHeadings.
class ScheduleYears final : public GridCells {
public:
    ScheduleYears() = default;
    ScheduleYears(const ScheduleRows& rows, double peryr);

    std::size_t size() const { return sums_.size(); }
    bool empty() const { return sums_.empty(); }

    YearTotals Totals(std::size_t index) const;

    // The formats of the texts, in the rows' locale.
    const NumberWriter& Writer() const { return rows_->Writer(); }

    std::size_t RowCount() const override { return sums_.size(); }
    int ColumnCount() const override { return kScheduleColumns; }
    std::string_view Heading(int column) const override { return kYearlyHeadings[static_cast<std::size_t>(column)]; }
    CellAlignment Alignment(int) const override { return CellAlignment::Right; }
    std::size_t CellRoom() const override;
    char* PutCell(char* out, std::size_t index, int column) const override;
    // The periods of a year are joined by a dash that is not ASCII.
    bool AsciiColumn(int column) const override { return Writer().Ascii() && column != 1; }

private:
    struct Sums {
        double payments;
        double interest;
    };
    // First and last period of entry `index`.
    long long FirstPeriod(std::size_t index) const;
    long long LastPeriod(std::size_t index) const;

    const ScheduleRows* rows_ = nullptr;
    long long hundredths_ = 100;
    std::vector<Sums> sums_;
};

} // namespace calverdon
