/*
 * Turns a calculator result into the text rows of a period schedule. The terms are first read back
 * from their display texts, so the schedule agrees with what the user sees; BuildScheduleRows then
 * carries a balance from period to period and formats six texts for each. ScheduleRows packs those
 * texts into blocks, through OpenRow, six EndCell calls and CloseRow in that order.
 */
#include "schedule/schedule.h"

#include "format/numeric_entry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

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

} // namespace

std::optional<Message> CheckDetailRequest(const TvmValues& values, const NumberLocale& locale)
{
    // The displayed value decides: a tiny positive number whose text reads as zero is refused.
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
    // Halves round up: 12.5 periods give 13 rows and 12.4 give 12.
    const double rows = std::floor(periods + 0.5);
    if (!(rows <= static_cast<double>(kMaxScheduleRows))) // also refuses infinity and NaN
        throw std::length_error("A schedule can have at most 5,000,000 periods.");
    return rows < 0.0 ? 0 : static_cast<long long>(rows);
}

long long BuildProgressStep(long long rows)
{
    // 370 rows give 18.5, cut to 18; 10 rows give 0.5, cut to 0 and raised to 1 so that it can
    // serve as a divisor.
    return std::max(1LL, static_cast<long long>(0.05 * static_cast<double>(rows)));
}

long long SaveProgressStep(long long gridRows)
{
    return std::max(1LL, static_cast<long long>(0.1 * static_cast<double>(gridRows)));
}

std::size_t ScheduleRows::ByteSize() const
{
    return blocks_.size() * (kBlockBytes + kReadSlack) + blocks_.capacity() * sizeof(blocks_[0])
        + starts_.capacity() * sizeof(std::uint32_t) + ends_.capacity() * sizeof(CellEnds);
}

// Assigning a fresh object also frees the blocks and resets used_ and ascii_, which clearing the
// vectors alone would not do.
void ScheduleRows::Clear()
{
    *this = ScheduleRows();
}

void ScheduleRows::Reserve(std::size_t rows)
{
    starts_.reserve(rows);
    ends_.reserve(rows);
}

void ScheduleRows::AddRow(const std::array<std::string_view, kScheduleColumns>& cells)
{
    std::string& out = OpenRow();
    for (const std::string_view cell : cells) {
        out += cell;
        EndCell();
    }
    CloseRow();
}

// The checks come before anything is stored, so a refused row leaves the earlier rows as they
// were.
void ScheduleRows::CloseRow()
{
    const std::size_t length = row_.size();
    // EndCell wraps its index after six calls but keeps counting, so a seventh text is caught
    // here.
    if (cell_ != kScheduleColumns)
        throw std::logic_error("A schedule row needs six texts.");
    // Text ends are held in 16 bits, so a longer row would have wrapped positions.
    if (length > 0xFFFF)
        throw std::length_error("A row of the schedule is too long to be held.");
    // A row never straddles two blocks: with 1,048,560 bytes used, a 50-byte row starts a new
    // block and the last 16 bytes stay unused. The first row always gets here, as used_ starts out
    // full.
    if (used_ + length > kBlockBytes) {
        if ((blocks_.size() + 1) * kBlockBytes > kMaxScheduleTextBytes)
            throw std::length_error("The schedule is too large to be held in memory.");
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes + kReadSlack));
        used_ = 0;
    }
    std::memcpy(blocks_.back().get() + used_, row_.data(), length);
    // Joining all bytes with OR leaves the top bit set if at least one byte is not ASCII.
    unsigned char high = 0;
    for (const char c : row_)
        high |= static_cast<unsigned char>(c);
    if (high >= 0x80)
        ascii_ = false;
    // Block 2, offset 300 is stored as 2 * 1,048,576 + 300 = 2,097,452; Cells divides it apart
    // again. The 1 GiB limit keeps this within 32 bits.
    starts_.push_back(static_cast<std::uint32_t>((blocks_.size() - 1) * kBlockBytes + used_));
    ends_.push_back(pendingEnds_);
    used_ += length;
}

bool BuildScheduleRows(ScheduleTerms& terms, long long rows, const NumberLocale& locale, ScheduleRows& out,
                       long long step, const ScheduleStep& atStep)
{
    out.Clear();
    out.Reserve(static_cast<std::size_t>(std::max(rows, 0LL)));
    // The rate per period as a fraction: 12 percent with 12 periods a year gives 0.01. It must not
    // be zero, because p divides by it.
    const double i = terms.InterestRate / terms.Peryr / 100.0;
    terms.TimingFactor = terms.BeginMode ? 1.0 + i : 1.0;
    const double d = 1.0 / (1.0 + i);
    // The payment's part of each period's growth, the same in every period.
    const double p = (1.0 - d) / i * (terms.PMT * terms.TimingFactor);
    double balance = terms.PV;

    for (long long j = 1; j <= rows; ++j) {
        // Equals balance * (1 + i) + PMT * TimingFactor. With a balance of 1000, i = 0.01 and PMT
        // = -100 at the end of the period, this gives 910, of which interest is 910 - 1000 + 100 =
        // 10.
        const double end = (balance + p) / d; // the balance at the end of period j
        const double interest = end - balance - terms.PMT;
        const double total = end - terms.PV - terms.PMT * static_cast<double>(j);
        // Tested before OpenRow, so no row is begun for amounts that cannot be shown; the rows
        // already built stay in `out`.
        if (!std::isfinite(end) || !std::isfinite(interest) || !std::isfinite(total))
            throw std::overflow_error("The amounts of period " + FormatCount(static_cast<double>(j), locale)
                                      + " are too large to be shown.");

        std::string& text = out.OpenRow();
        AppendCount(text, static_cast<double>(j), locale);
        out.EndCell();
        AppendStandard(text, balance, locale);
        out.EndCell();
        AppendStandard(text, terms.PMT, locale);
        out.EndCell();
        AppendStandard(text, interest, locale);
        out.EndCell();
        AppendStandard(text, end, locale);
        out.EndCell();
        AppendStandard(text, total, locale);
        out.EndCell();
        out.CloseRow();

        // The unrounded balance is carried on, so rounding in the texts does not build up over the
        // periods.
        balance = end;
        // Testing step first avoids a remainder by zero. On cancelling, rows 1 to j stay in `out`,
        // and a refusal at the last row also returns false.
        if (step > 0 && j % step == 0 && atStep && !atStep(j))
            return false;
    }
    return true;
}

} // namespace calverdon
