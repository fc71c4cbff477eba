#pragma once
// The common look of the program's windows: the dialog font and the light grey background.

#include <QColor>
#include <QFont>

class QWidget;

namespace calverdon {

// Background of windows, buttons, labels and frames (&H00C0C0C0&).
inline const QColor kFormBackground(0xC0, 0xC0, 0xC0);

// Text of disabled controls on that background: dark grey, at a contrast of 3.5 to 1 (the
// style's own light grey cannot be read on it), yet plainly not the black of enabled text.
inline const QColor kDisabledText(0x60, 0x60, 0x60);

// The dialog font of the program's own windows: a narrow sans-serif face in which the
// longest button caption fits its button. Chosen from the faces the system has, falling back
// to the default face at a size where the captions fit. Windows of the system and of Qt (the
// Save As dialog, message boxes, menus) keep the desktop's font.
QFont DialogFont();

// True when the calculator window's longest captions fit their controls in `font`.
bool CaptionsFit(const QFont& font);

// Gives one of the program's windows its look: the light grey background (entry boxes keep
// their white base), disabled text that stays readable on it, and the dialog font.
void ApplyFormLook(QWidget* window);

} // namespace calverdon
