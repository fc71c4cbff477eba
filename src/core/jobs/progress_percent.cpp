#include "core/jobs/progress_percent.h"

namespace calverdon {

int ProgressPercent(float fraction)
{
    if (!(fraction > 0.0F)) // 0, below 0, or not a number
        return 0;
    if (fraction >= 1.0F)
        return 100;
    // The product is taken in single precision and the half added in double precision.
    const float hundredths = 100.0F * fraction;
    const int percent = static_cast<int>(static_cast<double>(hundredths) + 0.5);
    if (percent < 1)
        return 1;
    if (percent > 99)
        return 99;
    return percent;
}

std::string ProgressText(float fraction)
{
    return std::to_string(ProgressPercent(fraction)) + "%";
}

} // namespace calverdon
