#include "core/schedule/schedule.h"

#include "core/format/numeric_entry.h"
#include "core/tvm/vectorstate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace calverdon {
namespace {

// The value a display text reads back as.
double ReadBack(const std::string& text, const NumberLocale& locale)
{
    const EntryValue entry = ReadNumericEntry(text, locale);
    if (entry.kind != EntryKind::Value)
        throw std::overflow_error("The value " + text + " cannot be read back as a number.");
    return entry.value;
}

double ReadBackStandard(double value, const NumberLocale& locale)
{
    return ReadBack(FormatStandard(value, locale), locale);
}

// Room for `count` balances. A large store is placed in huge pages where the system offers
// them, so that the build fills it with few page faults.
double* AllocateBalances(std::size_t count, std::size_t& capacity)
{
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    std::size_t bytes = count * sizeof(double);
    void* room = nullptr;
    if (bytes >= kHugePage) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        room = std::aligned_alloc(kHugePage, bytes);
        if (room != nullptr)
            ::madvise(room, bytes, MADV_HUGEPAGE); // advice only: refused, nothing changes
    } else {
        room = std::malloc(bytes);
    }
    if (room == nullptr)
        throw std::bad_alloc();
    capacity = bytes / sizeof(double);
    return static_cast<double*>(room);
}

} // namespace

std::optional<Message> CheckDetailRequest(const TvmValues& values, const NumberLocale& locale)
{
    if (ReadBackStandard(values.Periods, locale) <= 0.0)
        return WarningMessage("Periods must be greater than zero.", "Error!");
    if (ReadBackStandard(values.Peryr, locale) <= 0.0)
        return WarningMessage("Periods/Year must be greater than zero.", "Error!");
    if (ReadBack(FormatRate(values.InterestRate, locale), locale) <= 0.0)
        return WarningMessage("Interest Rate must be greater than zero.", "Error!");
    return std::nullopt;
}

ScheduleTerms ReadBackTerms(double pv, double fv, double pmt, double periods, double peryr, double interestRate,
                            bool beginMode, const NumberLocale& locale)
{
    ScheduleTerms terms;
    terms.PV = ReadBackStandard(pv, locale);
    terms.FV = ReadBackStandard(fv, locale);
    terms.PMT = ReadBackStandard(pmt, locale);
    terms.Periods = ReadBackStandard(periods, locale);
    terms.Peryr = ReadBackStandard(peryr, locale);
    terms.InterestRate = ReadBack(FormatRate(interestRate, locale), locale);
    terms.BeginMode = beginMode;
    return terms;
}

long long ScheduleRowCount(double periods)
{
    const double rows = std::floor(periods + 0.5);
    if (!(rows <= static_cast<double>(kMaxScheduleRows))) // also refuses infinity and NaN
        throw std::length_error("A schedule can have at most 5,000,000 periods.");
    return rows < 0.0 ? 0 : static_cast<long long>(rows);
}

long long BuildProgressStep(long long rows)
{
    return std::max(1LL, static_cast<long long>(0.05 * static_cast<double>(rows)));
}

void ScheduleRows::Release::operator()(double* balances) const
{
    std::free(balances);
}

char* ScheduleRows::PutCell(char* out, std::size_t index, int column) const
{
    if (column == 0)
        return writer_.Count(out, static_cast<double>(index + 1));
    const PeriodAmounts a = Amounts(index);
    const double amounts[] = {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
    return writer_.Standard(out, amounts[column - 1]);
}

std::array<std::string, kScheduleColumns> ScheduleRows::Texts(std::size_t index) const
{
    std::array<std::string, kScheduleColumns> texts;
    for (int column = 0; column < kScheduleColumns; ++column)
        texts[static_cast<std::size_t>(column)] = CellText(index, column);
    return texts;
}

bool BuildScheduleRows(ScheduleTerms& terms, long long rows, const NumberLocale& locale, ScheduleRows& out,
                       long long step, const ScheduleStep& atStep)
{
    out.Clear();
    out.writer_ = NumberWriter(locale);
    out.pv_ = terms.PV;
    out.pmt_ = terms.PMT;
    if (rows > 0)
        out.ends_.reset(AllocateBalances(static_cast<std::size_t>(rows), out.capacity_));
    double* const ends = out.ends_.get();

    const double i = terms.InterestRate / terms.Peryr / 100.0;
    terms.TimingFactor = terms.BeginMode ? 1.0 + i : 1.0;
    const double d = 1.0 / (1.0 + i);
    // The payment's part of each period's growth, the same in every period.
    const double p = (1.0 - d) / i * (terms.PMT * terms.TimingFactor);
    double balance = terms.PV;

    // Once Qt has drawn (the progress window before the build and at each of its steps), the
    // upper halves of the vector registers stay in use, and every arithmetic instruction of
    // this loop then also waits for the old contents of the register it writes: the loop runs
    // some 1.6 times as long. They are cleared before the loop and after each step.
    LeaveWideVectorState();
    for (long long j = 1; j <= rows; ++j) {
        const double end = (balance + p) / d; // the balance at the end of period j
        const PeriodAmounts amounts = AmountsOfPeriod(balance, end, terms.PV, terms.PMT, j);
        // Every amount of the row must be a number the formats can show.
        if (!std::isfinite(end) || !std::isfinite(amounts.Interest) || !std::isfinite(amounts.TotalInterest))
            throw std::overflow_error("The amounts of period " + FormatCount(static_cast<double>(j), locale)
                                      + " are too large to be shown.");
        ends[j - 1] = end;
        balance = end;
        if (step > 0 && j % step == 0 && atStep) {
            out.size_ = static_cast<std::size_t>(j);
            const bool goOn = atStep(j);
            LeaveWideVectorState();
            if (!goOn)
                return false;
        }
    }
    out.size_ = static_cast<std::size_t>(std::max(rows, 0LL));
    return true;
}

} // namespace calverdon
