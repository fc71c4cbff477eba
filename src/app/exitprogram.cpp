#include "app/exitprogram.h"

#include "app/shutdown.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace calverdon {

void ExitProgram()
{
    DeleteCaseLogAtExit();
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    QCoreApplication::exit(0);
}

} // namespace calverdon
