/*
 * Lets one benchmark program measure both windowing platforms: a run that asks for xcb while this
 * process is on another platform is handed to a child copy of the program, and its figures are
 * read out of the child's JSON. RunsHere builds the shell command, OutputOf collects what it
 * prints and NumberOf picks single numbers from that text. The child, started with
 * QT_QPA_PLATFORM=xcb, finds itself on xcb and times the work itself, so it starts no further
 * child.
 */
#include "platforms.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <unistd.h>

namespace calverdon::bench {
namespace {

// The number after "key": in the first run of Google Benchmark's JSON output.
bool NumberOf(const std::string& json, std::string_view key, double& value)
{
    std::string needle(1, '"');
    needle.append(key).append("\":");
    // Keys are looked for only from here on, past the context block that precedes the runs.
    const std::size_t runs = json.find("\"benchmarks\"");
    const std::size_t at = runs == std::string::npos ? runs : json.find(needle, runs);
    if (at == std::string::npos)
        return false;
    const char* const number = json.c_str() + at + needle.size();
    char* end = nullptr;
    value = std::strtod(number, &end);
    return end != number;
}

// The output of `command`; false when it could not be started (how it ended is read from
// its output).
bool OutputOf(const std::string& command, std::string& output)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return false;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, read);
    return true;
}

} // namespace

bool RunsHere(benchmark::State& state, const std::string& name, std::initializer_list<const char*> counters)
{
    const bool xcb = state.range(0) != 0;
    if (!xcb || QGuiApplication::platformName() == QLatin1String("xcb")) {
        state.SetLabel(QGuiApplication::platformName().toStdString());
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("skipped: the xcb variant needs an X server, and DISPLAY is not set");
        return false;
    }
    char self[4096];
    // readlink writes no terminating zero, hence the byte kept free for it.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        state.SkipWithError("this program cannot be found to run the xcb variant");
        return false;
    }
    self[length] = '\0';
    // The filter matches both arguments; argument 0 comes first in the output and, in the child,
    // is on xcb too.
    const std::string command = "QT_QPA_PLATFORM=xcb '" + std::string(self) + "' '--benchmark_filter=^" + name
        + "/' --benchmark_format=json --benchmark_repetitions=1 2>/dev/null";
    std::string json;
    double time = 0.0;
    if (!OutputOf(command, json) || json.find("\"error_occurred\"") != std::string::npos
        || !NumberOf(json, "real_time", time)) {
        state.SkipWithError("the xcb variant failed in its own process");
        return false;
    }
    for (const char* counter : counters) {
        double value = 0.0;
        if (NumberOf(json, counter, value))
            state.counters[counter] = value;
    }
    // Every iteration reports the same borrowed time, 250 from the child becoming 0.25 seconds;
    // the benchmark must therefore be registered with milliseconds as its unit.
    for (auto _ : state)
        state.SetIterationTime(time / 1000.0); // the child's time is in milliseconds
    state.SetLabel("xcb on " + std::string(display) + ", in its own process");
    return false;
}

void OnBothPlatforms(benchmark::internal::Benchmark* b)
{
    b->ArgName("xcb")->Arg(0)->Arg(1)->UseManualTime();
}

} // namespace calverdon::bench
