#pragma once
// The quantities of a time-value problem as the calculator window holds them: what the
// solvers work on, the entries are read into and a schedule is asked for.

namespace calverdon {

// The quantities of the calculator window.
struct TvmValues {
    double PV = 0.0;
    double FV = 0.0;
    double PMT = 0.0; // negative: a payment; positive: a deposit
    double InterestRate = 0.0; // nominal annual rate in percent
    double Periods = 0.0;
    double Peryr = 0.0;
    double TimingFactor = 1.0;
    bool BeginMode = false;
};

} // namespace calverdon
