#pragma once
// A key that does the same from every window of the program (F1 for the guide, Ctrl+Q for
// Exit), whichever widget has the keyboard.

#include <QKeyCombination>

#include <functional>

class QWidget;

namespace calverdon {

// From now on the key combination `key` runs `command` with the window where it was pressed,
// and goes no further. While a modal window (a message box, the Save As dialog) waits for an
// answer or a menu is open, and when the key repeats, the key is left to the window as it is.
void InstallApplicationKey(QKeyCombination key, std::function<void(QWidget* window)> command);

} // namespace calverdon
