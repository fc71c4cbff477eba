#pragma once
// The calculator window under test, shown and active, with its controls found by name.

#include "ui/calculator/frmCalverdo.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <memory>

namespace calverdon::test {

// Entries in box order: PV, FV, PMT, Periods, Periods/Year, Interest Rate.
using Entries = std::array<const char*, 6>;

struct CalculatorWindow {
    CalculatorWindow();
    virtual ~CalculatorWindow() = default;
    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    bool detailEnabled() const { return button("cmdDetailGrid")->isEnabled(); }

    // Sets the six entry boxes' texts.
    void type(const Entries& entries) const;
    // Types the entries and presses the button of the quantity to solve for.
    void solve(const Entries& entries, const char* solveButton) const;

    std::unique_ptr<frmCalverdo> form;
};

} // namespace calverdon::test
