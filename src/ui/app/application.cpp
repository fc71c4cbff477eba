#include "ui/app/application.h"

#include "core/program/buildsettings.h"
#include "core/program/globals.h"
#include "ui/documents/helpkey.h"
#include "ui/jobs/quitkey.h"
#include "ui/kit/look.h"
#include "ui/kit/qtext.h"

#include <QApplication>
#include <QIcon>

namespace calverdon {

void SetUpApplication()
{
    QApplication::setApplicationName(Q(AppTitle));
    ApplyApplicationLook();
    // Matches the windows to the desktop entry of the installed program.
    QGuiApplication::setDesktopFileName(Q(AppId));
    // The icon's renderings are built into the program (not into the tests, which go without).
    QIcon icon;
    for (const int size : {48, 128})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(Q(AppId)));
    QApplication::setWindowIcon(icon);
    // The program ends only through the calculator window's closing (ExitProgram); the
    // calculator is hidden while the Detail window is open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallHelpKey();
    InstallQuitKey();
}

} // namespace calverdon
