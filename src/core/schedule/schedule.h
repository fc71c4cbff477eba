#pragma once
// The period-by-period schedule of a result: its terms, the checks before it is built, the
// row count and progress steps, and the rows themselves as the grid of the Detail window
// shows them.

#include "core/format/formats.h"
#include "core/program/message.h"
#include "core/schedule/gridcells.h"
#include "core/tvm/tvmvalues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace calverdon {

inline constexpr int kScheduleColumns = 6;

// The longest schedule: one with more periods is refused before any memory is taken.
inline constexpr long long kMaxScheduleRows = 5'000'000;

// The two-line headings of the six columns, the lines separated by CR.
inline constexpr std::array<std::string_view, kScheduleColumns> kScheduleHeadings = {
    " \rPeriod", "Present\rValue", "Payment/\rDeposit", "Interest\rThis Period", "Future\rValue", "Total\rInterest"};

// The values a schedule is built from, as shown by the calculator window.
struct ScheduleTerms {
    double PV = 0.0;
    double FV = 0.0; // kept with the others; the schedule does not use it
    double PMT = 0.0;
    double InterestRate = 0.0;
    double Periods = 0.0;
    double Peryr = 0.0;
    bool BeginMode = false;
    double TimingFactor = 1.0; // set when the rows are built
};

// The Detail command's checks of the displayed Periods, Periods/Year and Interest Rate, in
// that order: the message of the first that is not above zero, or nullopt.
std::optional<Message> CheckDetailRequest(const TvmValues& values, const NumberLocale& locale);

// The terms as displayed: each amount, Periods and Periods/Year read back from its
// "Standard" text, the rate from its rate text. Throws std::overflow_error for a value
// that is not a finite number, whose text reads back as no number.
ScheduleTerms ReadBackTerms(double pv, double fv, double pmt, double periods, double peryr, double interestRate,
                            bool beginMode, const NumberLocale& locale);

// N = integer part of (periods + 0.5). Throws std::length_error, before anything is built,
// when N would pass kMaxScheduleRows (1E300 periods included) or periods is not a number.
long long ScheduleRowCount(double periods);

// A schedule of two rows or more is built with the progress window, every
// BuildProgressStep(N) = integer part of (0.05 N), at least 1, rows.
inline bool ShowsBuildProgress(long long rows)
{
    return rows >= 2;
}
long long BuildProgressStep(long long rows);

// Called every `step` rows with the number of rows built; returning false cancels.
using ScheduleStep = std::function<bool(long long rowsBuilt)>;

// The five amounts of a period, as its row shows them.
struct PeriodAmounts {
    double StartBalance = 0.0; // Present Value: the balance at the start of the period
    double Payment = 0.0;
    double Interest = 0.0; // earned in the period
    double EndBalance = 0.0; // Future Value
    double TotalInterest = 0.0; // earned so far
};

// The amounts of period `period` from its balances at start and end. The build and the row
// store both use it, so that every amount is the same double however it is reached.
inline PeriodAmounts AmountsOfPeriod(double start, double end, double pv, double pmt, long long period)
{
    return {start, pmt, end - start - pmt, end, end - pv - pmt * static_cast<double>(period)};
}

// The rows of a schedule as the numbers they are made of: the balance at the end of each
// period (8 bytes a row), from which the other amounts follow exactly as the build computed
// them. A row's texts are made when they are asked for, in the locale the rows were built
// with: column 0 is the period number in the count format, 1 to 5 the amounts in
// "Standard", each right-aligned under its kScheduleHeadings.
class ScheduleRows final : public GridCells {
public:
    ScheduleRows() = default;
    ScheduleRows(ScheduleRows&&) noexcept = default;
    ScheduleRows& operator=(ScheduleRows&&) noexcept = default;

    // Number of period rows (the grid has one more, its header).
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The amounts of row `index` (0 for period 1).
    PeriodAmounts Amounts(std::size_t index) const
    {
        const double start = index == 0 ? pv_ : ends_[index - 1];
        return AmountsOfPeriod(start, ends_[index], pv_, pmt_, static_cast<long long>(index) + 1);
    }
    // The balance at the end of row `index`.
    double EndBalance(std::size_t index) const { return ends_[index]; }
    // The Total Interest of row `index`, the same double as Amounts(index).TotalInterest.
    double TotalInterest(std::size_t index) const
    {
        return ends_[index] - pv_ - pmt_ * static_cast<double>(static_cast<long long>(index) + 1);
    }
    // For code that reads every row: the balances at the end of the rows one after the other,
    // and the Present Value and Payment/Deposit the other amounts are made from.
    const double* EndBalances() const { return ends_.get(); }
    double PV() const { return pv_; }
    double PMT() const { return pmt_; }

    // The formats of the texts, in the rows' locale.
    const NumberWriter& Writer() const { return writer_; }

    std::size_t RowCount() const override { return size_; }
    int ColumnCount() const override { return kScheduleColumns; }
    std::string_view Heading(int column) const override { return kScheduleHeadings[static_cast<std::size_t>(column)]; }
    CellAlignment Alignment(int) const override { return CellAlignment::Right; }
    std::size_t CellRoom() const override { return writer_.Room(); }
    char* PutCell(char* out, std::size_t index, int column) const override;
    bool AsciiColumn(int) const override { return writer_.Ascii(); }
    // The six texts of row `index`.
    std::array<std::string, kScheduleColumns> Texts(std::size_t index) const;

    // Memory held by the rows, as allocated.
    std::size_t ByteSize() const { return capacity_ * sizeof(double); }

    void Clear() { *this = ScheduleRows(); }

private:
    friend bool BuildScheduleRows(ScheduleTerms&, long long, const NumberLocale&, ScheduleRows&, long long,
                                  const ScheduleStep&);

    struct Release {
        void operator()(double* balances) const;
    };

    std::unique_ptr<double[], Release> ends_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    double pv_ = 0.0;
    double pmt_ = 0.0;
    NumberWriter writer_;
};

// Builds the `rows` rows of the schedule into `out` (emptied first) and sets
// terms.TimingFactor. With step > 0, calls atStep after every multiple of step rows and
// stops when it returns false. Returns true when every row was built. Throws
// std::overflow_error when the amounts of a row are too large to be shown.
bool BuildScheduleRows(ScheduleTerms& terms, long long rows, const NumberLocale& locale, ScheduleRows& out,
                       long long step = 0, const ScheduleStep& atStep = {});

} // namespace calverdon
