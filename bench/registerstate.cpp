/*
 * Puts the vector registers into a chosen state before timed work and reports their state
 * afterwards. SetRegisterState either fills an image or calls LeaveWideVectorState, and
 * CountRegisterState stores what the processor reports as a counter.
 */
#include "registerstate.h"

#include "core/tvm/vectorstate.h"

#include <QImage>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace calverdon::bench {
namespace {

// Whether the upper halves are in use: XINUSE bit 2 (xgetbv with ECX 1), where the
// processor reports it. -1 where it does not.
int UpperHalvesInUse()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Without OSXSAVE the xgetbv below would raise an invalid-opcode fault.
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0)
        return -1;
    if (__get_cpuid_count(0xD, 1, &a, &b, &c, &d) == 0 || (a & (1U << 2)) == 0)
        return -1;
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    // A low word of 7 gives 1, and 3 gives 0.
    return (low >> 2) & 1;
#else
    return -1;
#endif
}

} // namespace

void PaintAsQtDoes()
{
    // Static, so that calls after the first only fill it.
    static QImage image(8, 8, QImage::Format_RGB32);
    image.fill(0xffffffffU);
}

void InBothRegisterStates(benchmark::internal::Benchmark* b)
{
    b->ArgName("painted")->Arg(0)->Arg(1);
}

void SetRegisterState(const benchmark::State& state, int index)
{
    if (state.range(index) != 0)
        PaintAsQtDoes();
    else
        LeaveWideVectorState();
}

void CountRegisterState(benchmark::State& state)
{
    state.counters["upper_halves_in_use"] = UpperHalvesInUse();
}

} // namespace calverdon::bench
