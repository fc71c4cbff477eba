#include "ui/jobs/exitprogram.h"

#include "core/jobs/canceltoken.h"
#include "core/program/shutdown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace calverdon {
namespace {

bool ending = false;

} // namespace

bool ProgramEnding()
{
    return ending;
}

void ExitProgram()
{
    ending = true;
    RemoveRunFilesAtExit();
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    // ExitProgram may run inside a handler whose long operation lets events run (a print
    // job); that operation ends at its next look at its token and discards its work, and
    // the windows go now, none of them running its closing handler.
    ExitRunningJobs();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace calverdon
