// The worst-case rate scan beside a floor of the same passes and arithmetic without the
// checks for failed arithmetic; each in both register states, which decide the speed of the
// maths library's std::pow.

#include "registerstate.h"

#include "core/tvm/solvers.h"
#include "core/tvm/vectorstate.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace calverdon::bench {
namespace {

// The scan that runs all its passes: a rate of 99,900 % would be needed.
TvmValues WorstCaseScan()
{
    TvmValues v;
    v.PV = 1;
    v.FV = 1000;
    v.PMT = 0;
    v.Periods = 1;
    v.Peryr = 1;
    return v;
}

void BM_RateScan(benchmark::State& state)
{
    long passes = 0;
    for (auto _ : state) {
        TvmValues v = WorstCaseScan();
        SetRegisterState(state);
        const SolveOutcome outcome = CalcInterestRate(v);
        passes = outcome.passes;
        benchmark::DoNotOptimize(v.InterestRate);
    }
    CountRegisterState(state);
    state.counters["passes"] = static_cast<double>(passes);
}

// Floor: the same passes and arithmetic without the checks for failed arithmetic.
void BM_RateScanFloor(benchmark::State& state)
{
    long passes = 0;
    for (auto _ : state) {
        TvmValues v = WorstCaseScan();
        benchmark::DoNotOptimize(v); // the scan knows its inputs no better than the solver
        SetRegisterState(state);
        LeaveWideVectorState(); // the maths library at its own speed, as the solver has it
        v.InterestRate = 10.0;
        double previousRate = 10.0;
        double previousDifference = 0.0;
        bool done = false;
        int direction = 0; // 1 up, -1 down
        long k = 0;
        while (k <= kRateScanLastPass && !done) {
            const double i = v.InterestRate / v.Peryr / 100.0;
            const double t = v.BeginMode ? 1.0 + i : 1.0;
            const double discount = 1.0 / std::pow(1.0 + i, v.Periods);
            const double a = (1.0 - discount) / i * (v.PMT * t);
            const double e = v.FV - (v.PV + a) / discount;
            if (k == 0)
                direction = e > 0.0 ? 1 : -1;
            if (e > 0.0) {
                if (direction < 0) {
                    done = true;
                } else {
                    previousRate = v.InterestRate;
                    v.InterestRate += 0.001;
                }
            } else if (e < 0.0 && direction < 0) {
                previousRate = v.InterestRate;
                v.InterestRate -= 0.001;
            } else {
                done = true;
            }
            if (!done)
                previousDifference = e;
            if (done && std::fabs(e) > std::fabs(previousDifference))
                v.InterestRate = previousRate;
            ++k;
        }
        passes = k;
        benchmark::DoNotOptimize(v.InterestRate);
    }
    CountRegisterState(state);
    state.counters["passes"] = static_cast<double>(passes);
}

BENCHMARK(BM_RateScan)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateScanFloor)->Apply(InBothRegisterStates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace calverdon::bench
