/*
 * Issues the AVX clearing instruction where the processor reports AVX; builds for other targets
 * get an empty function.
 */
#include "core/tvm/vectorstate.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace calverdon {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

__attribute__((target("avx"))) void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

} // namespace

void LeaveWideVectorState()
{
    // Static, so the processor is queried only on the first call.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        ZeroUpperHalves();
}

#else

void LeaveWideVectorState()
{
}

#endif

} // namespace calverdon
