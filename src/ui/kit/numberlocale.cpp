/*
 * Reads the system locale's separators afresh on each call, as UTF-8 strings.
 */
#include "ui/kit/numberlocale.h"

#include <QLocale>

namespace calverdon {

NumberLocale SystemNumberLocale()
{
    const QLocale locale = QLocale::system();
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

} // namespace calverdon
