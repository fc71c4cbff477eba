// Preloaded into the program by a test (LD_PRELOAD): the wall clock stands still at one
// instant, so that two copies started with it seed their first draw alike and name their
// case logs the same. Every other clock runs, and with them the program's timers.

#include <dlfcn.h>
#include <time.h>

extern "C" int clock_gettime(clockid_t clock, struct timespec* time) noexcept
{
    if (clock == CLOCK_REALTIME) {
        time->tv_sec = 1'800'000'000;
        time->tv_nsec = 0;
        return 0;
    }
    using ClockGetTime = int (*)(clockid_t, struct timespec*);
    static const auto next = reinterpret_cast<ClockGetTime>(::dlsym(RTLD_NEXT, "clock_gettime"));
    return next(clock, time);
}
