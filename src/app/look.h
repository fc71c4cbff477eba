#pragma once
// The common look of the program's windows: the dialog font and the light grey background.

#include <QColor>
#include <QFont>

class QWidget;

namespace calverdon {

// Background of windows, buttons, labels and frames (&H00C0C0C0&).
inline const QColor kFormBackground(0xC0, 0xC0, 0xC0);

// The dialog font of every window: a narrow sans-serif face in which the longest button
// caption fits its button. Chosen from the faces the system has, falling back to the
// default face at a size where the captions fit.
QFont DialogFont();

// True when the calculator window's longest captions fit their controls in `font`.
bool CaptionsFit(const QFont& font);

// Gives a window the light grey background; entry boxes keep their white base.
void ApplyFormLook(QWidget* window);

} // namespace calverdon
