#pragma once
// An entry box holds one line. Text pasted or dropped into it may bring line ends, tabs and
// other control characters along (a spreadsheet cell or a line of a terminal copies as the
// number and a line end): the box shows each of them as a blank, yet read as they are they
// would make "10000" there "not a valid entry". They become the blanks the box shows, so the
// entry read is the entry seen, and blanks at its ends are trimmed as typed ones are.

class QLineEdit;

namespace calverdon {

void KeepEntryOnOneLine(QLineEdit* box);

} // namespace calverdon
