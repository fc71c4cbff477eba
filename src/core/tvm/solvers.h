#pragma once
// The five time-value solvers. Each keeps
//   FV = PV (1 + i)^n + PMT T ((1 + i)^n - 1) / i
// with i = InterestRate / Peryr / 100, n = Periods and T = 1 (End) or 1 + i (Begin).

#include "core/program/message.h"
#include "core/tvm/tvmvalues.h"

#include <optional>

namespace calverdon {

struct SolveOutcome {
    bool ok = false;
    std::optional<Message> message; // set when the solver failed
    long passes = 0; // passes made by the rate scan
};

// The periodic rate i.
double PeriodicRate(const TvmValues& v);

// T = 1 + i in Begin mode, else 1.
void UpdateTimingFactor(TvmValues& v);

// Each solver stores its result in its field of `v` on success. On failure the field may
// already have changed (CalcPeriods stores a negative n before reporting it; the scan
// leaves the last rate it tried).
SolveOutcome CalcPV(TvmValues& v);
SolveOutcome CalcFV(TvmValues& v);
SolveOutcome CalcPMT(TvmValues& v);
SolveOutcome CalcPeriods(TvmValues& v);
SolveOutcome CalcInterestRate(TvmValues& v);

// The scan's bound: passes k = 0 ... kRateScanLastPass.
inline constexpr long kRateScanLastPass = 100001;

} // namespace calverdon
