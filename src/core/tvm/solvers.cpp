#include "core/tvm/solvers.h"

#include "core/tvm/vectorstate.h"

#include <cmath>
#include <utility>

namespace calverdon {
namespace {

// Doubles do not stop on overflow, division by zero or the logarithm of a negative number;
// the solvers must, so every step goes through one of these and a failure throws.
struct ArithmeticFailure {};

double Checked(double x)
{
    if (!std::isfinite(x))
        throw ArithmeticFailure{};
    return x;
}
double Add(double a, double b)
{
    return Checked(a + b);
}
double Sub(double a, double b)
{
    return Checked(a - b);
}
double Mul(double a, double b)
{
    return Checked(a * b);
}
double Div(double a, double b)
{
    if (b == 0.0)
        throw ArithmeticFailure{};
    return Checked(a / b);
}
double Pow(double base, double exponent)
{
    return Checked(std::pow(base, exponent));
}
double Log(double x)
{
    if (!(x > 0.0))
        throw ArithmeticFailure{};
    return Checked(std::log(x));
}

double Rate(const TvmValues& v)
{
    return Div(Div(v.InterestRate, v.Peryr), 100.0);
}

// v = 1 / (1 + i)^n, the power taken first.
double Discount(const TvmValues& v)
{
    return Div(1.0, Pow(Add(1.0, Rate(v)), v.Periods));
}

// A = (1 - v) / i x (PMT x T)
double PaymentsValue(const TvmValues& v, double discount)
{
    return Mul(Div(Sub(1.0, discount), Rate(v)), Mul(v.PMT, v.TimingFactor));
}

void SetTimingFactor(TvmValues& v)
{
    v.TimingFactor = v.BeginMode ? Add(1.0, Rate(v)) : 1.0;
}

Message OutOfRange()
{
    return WarningMessage("Calculation out of range!  Please check inputs. ", "Out of Range!");
}

// How a solver ended: with its result stored, or with the message that refuses it.
SolveOutcome Solved(long passes = 0)
{
    SolveOutcome outcome;
    outcome.ok = true;
    outcome.passes = passes;
    return outcome;
}
SolveOutcome Refused(Message message, long passes = 0)
{
    SolveOutcome outcome;
    outcome.message = std::move(message);
    outcome.passes = passes;
    return outcome;
}

// Runs a solver body, which returns its outcome; an arithmetic failure ends it with the
// out-of-range message.
template <typename Body>
SolveOutcome Solve(Body body)
{
    LeaveWideVectorState();
    try {
        return body();
    } catch (const ArithmeticFailure&) {
        return Refused(OutOfRange());
    }
}

} // namespace

double PeriodicRate(const TvmValues& v)
{
    return v.InterestRate / v.Peryr / 100.0;
}

void UpdateTimingFactor(TvmValues& v)
{
    v.TimingFactor = v.BeginMode ? 1.0 + PeriodicRate(v) : 1.0;
}

SolveOutcome CalcPV(TvmValues& v)
{
    return Solve([&] {
        SetTimingFactor(v);
        const double discount = Discount(v);
        const double a = PaymentsValue(v, discount);
        v.PV = Sub(Mul(v.FV, discount), a);
        return Solved();
    });
}

SolveOutcome CalcFV(TvmValues& v)
{
    return Solve([&] {
        SetTimingFactor(v);
        const double discount = Discount(v);
        const double a = PaymentsValue(v, discount);
        v.FV = Div(Add(v.PV, a), discount);
        return Solved();
    });
}

SolveOutcome CalcPMT(TvmValues& v)
{
    return Solve([&] {
        SetTimingFactor(v);
        const double discount = Discount(v);
        const double b = Mul(Div(Sub(1.0, discount), Rate(v)), v.TimingFactor);
        v.PMT = Div(Sub(Mul(v.FV, discount), v.PV), b);
        return Solved();
    });
}

SolveOutcome CalcPeriods(TvmValues& v)
{
    return Solve([&] {
        SetTimingFactor(v);
        const double a = Div(Mul(v.PMT, v.TimingFactor), Rate(v));
        const double r = Div(Add(v.PV, a), Add(v.FV, a));
        const double log10 = Log(10.0);
        const double n = -Div(Div(Log(r), log10), Div(Log(Add(1.0, Rate(v))), log10));
        v.Periods = n;
        if (n < 0.0) {
            return Refused(WarningMessage("Calculation resulted in Periods less than zero.  Please check inputs. ",
                                          "Out of Range!"));
        }
        return Solved();
    });
}

SolveOutcome CalcInterestRate(TvmValues& v)
{
    return Solve([&] {
        enum class Direction { Undecided, Up, Down };
        v.InterestRate = 10.0;
        double previousRate = 10.0;
        double previousDifference = 0.0;
        bool done = false;
        Direction direction = Direction::Undecided;
        long k = 0;
        while (k <= kRateScanLastPass && !done) {
            SetTimingFactor(v);
            const double discount = Discount(v);
            const double a = PaymentsValue(v, discount);
            const double f = Div(Add(v.PV, a), discount); // the future value this rate gives
            const double e = Sub(v.FV, f);
            if (k == 0)
                direction = e > 0.0 ? Direction::Up : Direction::Down;
            if (e > 0.0) {
                if (direction == Direction::Down) {
                    done = true;
                } else {
                    previousRate = v.InterestRate;
                    v.InterestRate = Add(v.InterestRate, 0.001);
                }
            } else if (e < 0.0 && direction == Direction::Down) {
                previousRate = v.InterestRate;
                v.InterestRate = Sub(v.InterestRate, 0.001);
            } else {
                done = true; // e is exactly 0, or below 0 while going up
            }
            if (!done)
                previousDifference = e;
            if (done && std::fabs(e) > std::fabs(previousDifference))
                v.InterestRate = previousRate; // the rate of the pass before was closer
            ++k;
        }
        if (k > kRateScanLastPass || v.InterestRate <= 0.0)
            return Refused(WarningMessage("Interest Rate calculation out of range!", "Out of Range!"), k);
        return Solved(k);
    });
}

} // namespace calverdon
