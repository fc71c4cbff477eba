/*
 * Turns the texts of the six entry boxes into numbers for the solvers, and numbers back into
 * display texts. ReadInputs goes over the trimmed texts in stages: every needed box must look like
 * a number, then each is converted into the caller's TvmValues, then range rules compare the
 * stored values. The first failure ends the reading with a message. The box solved for is skipped
 * while reading, so its field still holds an old value that the range rules must not judge.
 */
#include "core/tvm/inputs.h"

#include "core/format/numeric_entry.h"

#include <cmath>
#include <stdexcept>

namespace calverdon {
namespace {

// Indexed by EntryBox through Index, so the order must follow the enumerators.
const char* const kEntryNames[kEntryCount] = {"Present Value", "Future Value", "Payment/Deposit",
                                              "Periods",       "Periods/Year", "Interest Rate"};

std::size_t Index(EntryBox box)
{
    return static_cast<std::size_t>(box);
}

bool IsSolvedFor(EntryBox box, const SolveFor& solve)
{
    switch (box) {
    case EntryBox::PV:
        return solve.PV;
    case EntryBox::FV:
        return solve.FV;
    case EntryBox::PMT:
        return solve.PMT;
    case EntryBox::Periods:
        return solve.Periods;
    case EntryBox::Peryr:
        return false; // always read
    case EntryBox::InterestRate:
        return solve.Rate;
    }
    return false;
}

// InterestRate leaves the switch by break so that the function ends in a return on every path.
double& Field(TvmValues& values, EntryBox box)
{
    switch (box) {
    case EntryBox::PV:
        return values.PV;
    case EntryBox::FV:
        return values.FV;
    case EntryBox::PMT:
        return values.PMT;
    case EntryBox::Periods:
        return values.Periods;
    case EntryBox::Peryr:
        return values.Peryr;
    case EntryBox::InterestRate:
        break;
    }
    return values.InterestRate;
}

// The text of a box as it is checked and converted.
std::string EntryText(const ReadOutcome& outcome, EntryBox box)
{
    const std::string& text = outcome.trimmed[Index(box)];
    // Only the rate may carry a percent sign; in another box the sign stays in the text that is
    // checked.
    return box == EntryBox::InterestRate ? StripPercent(text) : text;
}

} // namespace

std::string StripPercent(const std::string& entry)
{
    std::string kept;
    for (const char c : TrimBlanks(entry))
        if (c != '%')
            kept += c;
    return TrimBlanks(kept);
}

ReadOutcome ReadInputs(const ReadRequest& request, TvmValues& values, const NumberLocale& locale)
{
    ReadOutcome out;
    // Failures after the first loop leave this flag as the request gave it; only an invalid entry
    // sets it and only success clears it.
    out.hintArmed = request.hintArmed;
    for (std::size_t k = 0; k < kEntryCount; ++k)
        out.trimmed[k] = TrimBlanks(request.texts[k]);

    // The first invalid entry arms the hint without showing it; the next one shows it, provided
    // the caller passes the outcome's flag into the following request.
    const std::string hint = request.hintArmed ? kHintText : " ";
    constexpr EntryBox kBoxes[] = {EntryBox::PV,      EntryBox::FV,    EntryBox::PMT,
                                   EntryBox::Periods, EntryBox::Peryr, EntryBox::InterestRate};
    // All boxes are checked before any is converted, so an invalid text leaves `values` untouched.
    for (const EntryBox box : kBoxes) {
        if (IsSolvedFor(box, request.solve) || IsNumericEntry(EntryText(out, box), locale))
            continue;
        out.message = WarningMessage(
            std::string("There is not a valid entry for ") + kEntryNames[Index(box)] + "." + hint, "Error!");
        out.focus = box;
        out.hintArmed = true;
        return out;
    }

    for (const EntryBox box : kBoxes) {
        if (IsSolvedFor(box, request.solve))
            continue;
        // The text already passed IsNumericEntry, so any other kind is reported as too large.
        // Boxes earlier in the order are stored by then, and no focus is set.
        const EntryValue entry = ReadNumericEntry(EntryText(out, box), locale);
        if (entry.kind != EntryKind::Value) {
            out.message = WarningMessage(std::string("Error reading inputs. The entry for ") + kEntryNames[Index(box)]
                                             + " is too large a number.",
                                         "Error!");
            return out;
        }
        Field(values, box) = entry.value;
    }

    auto fail = [&](const char* text, EntryBox focus) {
        out.message = WarningMessage(text, "Error!");
        out.focus = focus;
        return out;
    };
    const SolveFor& solve = request.solve;
    if (!solve.Rate && values.InterestRate <= 0.0)
        return fail("Interest Rate must be greater than zero.", EntryBox::InterestRate);
    // PV and FV were both just read here, as at most one quantity is solved for. Zero passes; when
    // both are negative the focus goes to PV.
    if (solve.Rate && (values.PV < 0.0 || values.FV < 0.0))
        return fail("Interest Rate calculations are not available when the Present or Future Value is less than zero.",
                    values.PV < 0.0 ? EntryBox::PV : EntryBox::FV);
    if (!solve.Periods && values.Periods <= 0.0)
        return fail("Periods must be greater than zero.", EntryBox::Periods);
    // Checked whatever is solved for, because the solvers divide the annual rate by it.
    if (values.Peryr <= 0.0)
        return fail("Periods/Year must be greater than zero.", EntryBox::Peryr);
    // A zero left in the field being solved for does not count: with FV solved for, PV = 0 is
    // accepted.
    if (values.PV == 0.0 && values.FV == 0.0 && !solve.PV && !solve.FV)
        return fail("Present Value and Future Value cannot both be zero.", EntryBox::PV);

    out.hintArmed = false;
    out.ok = true;
    return out;
}

ResultTexts FormatShownValues(const TvmValues& values, const NumberLocale& locale)
{
    ResultTexts texts;
    texts.PV = FormatStandard(values.PV, locale);
    texts.FV = FormatStandard(values.FV, locale);
    texts.PMT = FormatStandard(values.PMT, locale);
    texts.Periods = FormatStandard(values.Periods, locale);
    texts.Peryr = FormatStandard(values.Peryr, locale);
    texts.InterestRate = FormatRate(values.InterestRate, locale) + "%";
    return texts;
}

std::string FormatTotalInterest(const TvmValues& values, const NumberLocale& locale)
{
    // Payments are negative, so subtracting them adds what was paid: PV 1000, FV 0, PMT -100 and
    // 12 periods give 0 - 1000 + 1200 = 200.
    const double totalInterest = values.FV - values.PV - values.PMT * values.Periods;
    if (!std::isfinite(totalInterest))
        throw std::overflow_error("The total interest is too large a number.");
    return FormatStandard(totalInterest, locale);
}

} // namespace calverdon
