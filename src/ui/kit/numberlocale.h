#pragma once
// The user's number separators, as the windows pass them to the formats.

#include "core/format/formats.h"

namespace calverdon {

// Group and decimal separators of the system locale.
NumberLocale SystemNumberLocale();

} // namespace calverdon
