/*
 * Shows the calculator form and waits for it to become active, then drives it as a user would:
 * solve fills the boxes through type and clicks a button.
 */
#include "support/calculator_window.h"

#include <QApplication>
#include <QTest>

namespace calverdon::test {

CalculatorWindow::CalculatorWindow()
    : form(std::make_unique<frmCalverdo>())
{
    form->show();
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
}

void CalculatorWindow::type(const Entries& entries) const
{
    // The order must match that of Entries, because the two arrays are paired by index.
    const char* const names[] = {"txtPV", "txtFV", "txtPMT", "txtPeriods", "txtPeryr", "txtInterestRate"};
    for (std::size_t k = 0; k < entries.size(); ++k)
        box(names[k])->setText(QString::fromLatin1(entries[k]));
}

void CalculatorWindow::solve(const Entries& entries, const char* solveButton) const
{
    type(entries);
    button(solveButton)->click();
}

} // namespace calverdon::test
