#pragma once
// The state of the processor's vector registers a long job starts in. Once Qt has painted,
// the upper halves of the AVX registers stay in use, and plain double arithmetic then runs
// slower until they are cleared; whatever ran before decides the state otherwise. The long
// benchmarks set it themselves, the same for the code and its floor: argument `painted` 0
// clears it, 1 paints as Qt paints the program's windows.

#include <benchmark/benchmark.h>

namespace calverdon::bench {

// Registers argument `painted` 0 and 1, the only argument: for ->Apply.
void InBothRegisterStates(benchmark::internal::Benchmark* b);
// The state as argument `painted` (range(index)) asks, set right before the timed work.
void SetRegisterState(const benchmark::State& state, int index = 0);
// The state Qt's painting leaves: a small image filled.
void PaintAsQtDoes();
// Counter "upper_halves_in_use": 1 when the timed work ended with the upper halves in use,
// 0 when not, -1 where the processor cannot tell.
void CountRegisterState(benchmark::State& state);

} // namespace calverdon::bench
