#pragma once
// Reading and checking the six entries of the calculator window, and the result texts.

#include "core/format/formats.h"
#include "core/program/message.h"
#include "core/tvm/tvmvalues.h"

#include <array>
#include <optional>
#include <string>

namespace calverdon {

// The six entry boxes, in the order they are read.
enum class EntryBox { PV, FV, PMT, Periods, Peryr, InterestRate };
inline constexpr std::size_t kEntryCount = 6;

// The SolveFor flags: which quantity the current command computes (at most one is true).
struct SolveFor {
    bool PV = false;
    bool FV = false;
    bool PMT = false;
    bool Periods = false;
    bool Rate = false;
};

struct ReadRequest {
    std::array<std::string, kEntryCount> texts; // indexed by EntryBox
    SolveFor solve;
    bool hintArmed = false;
};

struct ReadOutcome {
    bool ok = false;
    std::array<std::string, kEntryCount> trimmed; // each box's text trimmed of blanks
    std::optional<Message> message;
    std::optional<EntryBox> focus; // where the focus goes after the message
    bool hintArmed = false;
};

inline constexpr const char* kHintText =
    "  (Hint: Enter known numeric values in the input boxes to the right, then click the appropriate "
    "button on the left for the value to be calculated.)";

// Trims blanks, removes every "%", trims again: "6.5 %" gives "6.5".
std::string StripPercent(const std::string& entry);

// Checks and converts the entries into `values` (the quantity solved for keeps its old
// value). On a failure `values` may be partly converted.
ReadOutcome ReadInputs(const ReadRequest& request, TvmValues& values, const NumberLocale& locale);

// The seven texts shown after a calculation, in box order, then the total interest.
struct ResultTexts {
    std::string PV, FV, PMT, Periods, Peryr, InterestRate, TotalInterest;
    bool operator==(const ResultTexts&) const = default;
};

// The texts of the six entry boxes for display (TotalInterest is left empty).
ResultTexts FormatShownValues(const TvmValues& values, const NumberLocale& locale);

// The total interest FV - PV - PMT x Periods for display; throws std::overflow_error when it
// is too large a number.
std::string FormatTotalInterest(const TvmValues& values, const NumberLocale& locale);

} // namespace calverdon
