#include "schedule/schedule.h"

#include "format/numeric_entry.h"

#include <algorithm>
#include <cmath>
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

long long SaveProgressStep(long long gridRows)
{
    return std::max(1LL, static_cast<long long>(0.1 * static_cast<double>(gridRows)));
}

ScheduleRows::ScheduleRows()
    : offsets_{0}
{
}

std::array<std::string_view, kScheduleColumns> ScheduleRows::Cells(std::size_t index) const
{
    std::array<std::string_view, kScheduleColumns> cells;
    std::string_view row = Row(index);
    for (int k = 0; k < kScheduleColumns - 1; ++k) {
        const std::size_t tab = row.find('\t');
        cells[static_cast<std::size_t>(k)] = row.substr(0, tab);
        row = tab == std::string_view::npos ? std::string_view() : row.substr(tab + 1);
    }
    cells[kScheduleColumns - 1] = row;
    return cells;
}

std::string_view ScheduleRows::Cell(std::size_t index, int column) const
{
    return Cells(index)[static_cast<std::size_t>(column)];
}

std::size_t ScheduleRows::ByteSize() const
{
    return text_.capacity() + offsets_.capacity() * sizeof(std::uint32_t);
}

void ScheduleRows::Clear()
{
    text_ = std::string();
    offsets_ = {0};
    ascii_ = true;
}

void ScheduleRows::Reserve(std::size_t rows, std::size_t textBytes)
{
    offsets_.reserve(rows + 1);
    text_.reserve(std::min(textBytes, kMaxScheduleTextBytes));
}

void ScheduleRows::Trim()
{
    if (text_.capacity() - text_.size() > text_.size() / 8)
        text_.shrink_to_fit();
    if (offsets_.capacity() - offsets_.size() > offsets_.size() / 8)
        offsets_.shrink_to_fit();
}

void ScheduleRows::AddRow(const std::array<std::string_view, kScheduleColumns>& cells)
{
    std::string& out = OpenRow();
    for (int k = 0; k < kScheduleColumns; ++k) {
        if (k > 0)
            out += '\t';
        out += cells[static_cast<std::size_t>(k)];
    }
    CloseRow();
}

void ScheduleRows::CloseRow()
{
    const std::size_t start = offsets_.back();
    if (text_.size() > kMaxScheduleTextBytes) {
        text_.resize(start);
        throw std::length_error("The schedule is too large to be held in memory.");
    }
    unsigned char high = 0;
    for (std::size_t k = start; k < text_.size(); ++k)
        high |= static_cast<unsigned char>(text_[k]);
    if (high >= 0x80)
        ascii_ = false;
    offsets_.push_back(static_cast<std::uint32_t>(text_.size()));
}

bool BuildScheduleRows(ScheduleTerms& terms, long long rows, const NumberLocale& locale, ScheduleRows& out,
                       long long step, const ScheduleStep& atStep)
{
    out.Clear();
    const double i = terms.InterestRate / terms.Peryr / 100.0;
    terms.TimingFactor = terms.BeginMode ? 1.0 + i : 1.0;
    const double d = 1.0 / (1.0 + i);
    // The payment's part of each period's growth, the same in every period.
    const double p = (1.0 - d) / i * (terms.PMT * terms.TimingFactor);
    double balance = terms.PV;

    for (long long j = 1; j <= rows; ++j) {
        const double end = (balance + p) / d; // the balance at the end of period j
        const double interest = end - balance - terms.PMT;
        const double total = end - terms.PV - terms.PMT * static_cast<double>(j);
        if (!std::isfinite(end) || !std::isfinite(interest) || !std::isfinite(total))
            throw std::overflow_error("The amounts of period " + FormatCount(static_cast<double>(j), locale)
                                      + " are too large to be shown.");

        std::string& text = out.OpenRow();
        AppendCount(text, static_cast<double>(j), locale);
        text += '\t';
        AppendStandard(text, balance, locale);
        text += '\t';
        AppendStandard(text, terms.PMT, locale);
        text += '\t';
        AppendStandard(text, interest, locale);
        text += '\t';
        AppendStandard(text, end, locale);
        text += '\t';
        AppendStandard(text, total, locale);
        out.CloseRow();

        if (j == 1) {
            // Room for every row at the first row's length and a little more.
            const std::size_t first = out.Row(0).size();
            out.Reserve(static_cast<std::size_t>(rows), static_cast<std::size_t>(rows) * (first + first / 8 + 2));
        }
        balance = end;
        if (step > 0 && j % step == 0 && atStep && !atStep(j))
            return false;
    }
    out.Trim();
    return true;
}

} // namespace calverdon
