/*
 * Tidies up the session's files and stops the event loop.
 */
#include "app/exitprogram.h"

#include "app/casefolder.h"
#include "app/globals.h"
#include "app/shutdown.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace calverdon {

void ExitProgram()
{
    DeleteCaseLogAtExit();
    RemoveCaseFolderAtExit(Globals().SessionCaseFolder);
    // Override cursors form a stack, and each call pops one.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    QCoreApplication::exit(0);
}

} // namespace calverdon
