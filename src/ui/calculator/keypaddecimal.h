#pragma once
// The decimal key of the numeric keypad types "." or "," as the keyboard layout has it, not
// as the user's locale writes numbers: with a US keyboard in a German locale, "1.250" typed
// on the keypad for 1,25 % would read as one thousand two hundred and fifty, and "12.5" as
// no number at all. In an entry box the keypad's decimal key types the locale's decimal
// separator, as spreadsheets do; the "." and "," of the main keyboard type what they show.

#include <QString>

class QLineEdit;

namespace calverdon {

void TypeLocaleDecimalOnKeypad(QLineEdit* box, const QString& decimal);

} // namespace calverdon
