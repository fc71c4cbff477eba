#pragma once
// The percentage a progress bar shows for a fraction of the work done.

#include <string>

namespace calverdon {

// 0 and 1 show 0 and 100; every fraction strictly between them is rounded half up to a
// whole percent and kept within 1 to 99, so that only the very start and the very end
// show 0% and 100%. The fraction is taken in single precision; values outside 0 to 1 are
// treated as 0 or 1.
int ProgressPercent(float fraction);

// The text of the bar: the percentage followed by "%" (37%).
std::string ProgressText(float fraction);

} // namespace calverdon
