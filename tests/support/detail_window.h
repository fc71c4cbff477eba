#pragma once
// A Detail window made by a test without the calculator: its schedule built and the window
// shown.

#include "ui/detail/frmDetailGrid.h"

#include <memory>

namespace calverdon::test {

// The Detail window of the schedule of these values, paid at the end of each period, built
// and shown; the test fails at once when either cannot be done.
std::unique_ptr<frmDetailGrid> ShownDetail(double pv, double pmt, double periods, double peryr, double rate);

} // namespace calverdon::test
