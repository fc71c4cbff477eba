#pragma once
// Benchmarks of what the user waits for on each windowing platform: argument `xcb` 0 runs on
// the platform of this process (offscreen unless QT_QPA_PLATFORM names another), 1 on an X
// server (Qt's xcb platform, on DISPLAY). A process has one platform, so the xcb variant
// runs in a child process of this program when this one runs on another; its time and
// counters become this run's. Such benchmarks take their time by hand (UseManualTime).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace calverdon::bench {

// True when the benchmark `name` (as registered) is to run in this process. Otherwise it has
// run in a child process on xcb, its time and the `counters` named taken over, or been
// skipped with a message (no X server, or the child failed).
bool RunsHere(benchmark::State& state, const std::string& name, std::initializer_list<const char*> counters = {});

// Registers argument `xcb` 0 and 1, the time taken by hand: for ->Apply.
void OnBothPlatforms(benchmark::internal::Benchmark* b);

} // namespace calverdon::bench
