/*
 * Builds the schedule with a future value of 0 before showing the window; qFatal ends the whole
 * test program if either step fails, so callers need no check.
 */
#include "support/detail_window.h"

#include <QTest>

namespace calverdon::test {

std::unique_ptr<frmDetailGrid> ShownDetail(double pv, double pmt, double periods, double peryr, double rate)
{
    auto window = std::make_unique<frmDetailGrid>();
    window->SetParam(pv, 0, pmt, periods, peryr, rate, false);
    if (!window->LoadDetailGrid())
        qFatal("the schedule was not built");
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the Detail window was not shown");
    return window;
}

} // namespace calverdon::test
