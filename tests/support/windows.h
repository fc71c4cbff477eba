#pragma once
// Finding the program's windows in tests.

class QWidget;

namespace calverdon::test {

// The shown top-level window of that object name ("frmMessage"), or nullptr.
QWidget* ShownWindow(const char* objectName);

} // namespace calverdon::test
