#include "app/application.h"

#include "app/globals.h"

#include <QApplication>

namespace calverdon {

void SetUpApplication()
{
    QApplication::setApplicationName(
        QString::fromLatin1(AppTitle.data(), static_cast<qsizetype>(AppTitle.size())));
    // The program ends only through the calculator window's closing (ExitProgram); the
    // calculator is hidden while the Detail window is open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace calverdon
