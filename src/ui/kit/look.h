#pragma once
// The common look of the program's windows: the dialog font, the light grey background and
// black text, the same under any desktop theme.

#include <QColor>
#include <QFont>
#include <QPalette>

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
// Save As dialog, message boxes, menus) keep the desktop's font (ApplyApplicationLook).
QFont DialogFont();

// True when the calculator window's longest captions fit their controls in `font`.
bool CaptionsFit(const QFont& font);

// The colours of the program's windows in every group (active, inactive, disabled) and for
// every role: the light grey background, white entry boxes and grids, black text, disabled
// text that stays readable on the grey, and the selection, tool tip and bevel colours of a
// light desktop. A dark desktop theme gives light text for the roles a window leaves to it,
// which cannot be read on the grey: a window takes them all from here.
QPalette FormPalette();

// Gives one of the program's windows its look: FormPalette and the dialog font.
void ApplyFormLook(QWidget* window);

// The look of what the program shows outside its own windows, made once before any window
// opens: menus and tool tips, which do not take their window's colours, get FormPalette as
// they open (message boxes set it themselves); Qt's own Fusion style, in which the layouts'
// captions were measured, draws every window, also where the desktop or QT_STYLE_OVERRIDE
// names another style, which would draw the grey buttons in colours of its own; and the
// desktop's font, where it is a fixed-pitch face, gives way to a proportional one of the same
// size.
void ApplyApplicationLook();

// A proportional face at the point size of `font` when `font` resolves to a fixed-pitch one
// (the default face of a system whose fontconfig finds no sans-serif face but Liberation
// Mono), else `font` itself.
QFont ProportionalFont(const QFont& font);

} // namespace calverdon
