// The 5,000,000-row schedule saved through the Detail window as a report (463 MB) and as a
// CSV file (252 MB) onto a disk, over a file of that size: the whole save the user waits
// for, its bar and window events included. Counter max_event_gap_ms: the longest stretch in
// which the windows could not answer.

#include "benchfiles.h"
#include "detailwindow.h"

#include "core/saveas/savetypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace calverdon::bench {
namespace {

constexpr long long kSaveRows = 5'000'000;

void RunSave(benchmark::State& state, SaveForm form, const char* name)
{
    ShownDetail detail(kSaveRows); // gone before the application is
    const BenchFile file(Where::Disk, name);
    detail.Window().SaveViewToFile(file.Path(), form); // the file each save replaces
    EventGaps gaps;
    double longest = 0.0;
    for (auto _ : state) {
        gaps.Start();
        detail.Window().SaveViewToFile(file.Path(), form);
        longest = std::max(longest, gaps.Stop());
    }
    if (!detail.Messages().empty()) {
        state.SkipWithError(detail.Messages().back().c_str());
        return;
    }
    state.counters["max_event_gap_ms"] = longest;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.Path()));
    state.SetLabel(file.Label());
}

void BM_SaveReport5M(benchmark::State& state)
{
    RunSave(state, SaveForm::Text, "report5m.txt");
}

void BM_SaveCsv5M(benchmark::State& state)
{
    RunSave(state, SaveForm::Csv, "schedule5m.csv");
}

// Some 700 MB onto the disk each: three saves, once.
BENCHMARK(BM_SaveReport5M)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(1);
BENCHMARK(BM_SaveCsv5M)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(1);

} // namespace
} // namespace calverdon::bench
