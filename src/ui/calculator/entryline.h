#pragma once
// An entry box holds one number on one line. Text pasted or dropped into it may bring more:
// a spreadsheet cell or a line of a terminal copies as the number and a line end, a row of
// cells as numbers with tabs between them, and text from a web page or another program may
// carry invisible format characters (direction marks, zero-width spaces, a byte order mark).
// Format characters are removed as the edit comes in: the box would show nothing of them, yet
// they would make the entry "not a valid entry" with nothing to see. Line ends, tabs and other
// control characters at either end of the entry (blanks aside) are removed too, so 10000 and
// its line end is 10000. Between digits they stay, and the entry is not a valid number: read
// as blanks, as the box shows them, 100<TAB>250 would join into 100 250 where the locale
// groups digits with a blank.

#include <QString>

class QLineEdit;

namespace calverdon {

// `text` without its format characters and without the control characters and line or
// paragraph separators at its ends; `cursor`, a position in `text`, comes back as the same
// place in the result.
QString CleanEntryText(const QString& text, int& cursor);

// Cleans every edit of the user's (typing, paste, drop) in `box` with CleanEntryText. The
// program's own texts are left as they are.
void CleanEntryEdits(QLineEdit* box);

} // namespace calverdon
