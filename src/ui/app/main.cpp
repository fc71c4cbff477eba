#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "ui/app/application.h"
#include "ui/app/endsignals.h"
#include "ui/calculator/frmCalverdo.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    calverdon::SetUpApplication();
    calverdon::InitGlobals(QCoreApplication::applicationDirPath().toStdString());
    // Qt ends the process with exit(1) when the X connection breaks; the run's files go then too.
    std::atexit(calverdon::RemoveRunFilesAtProcessExit);
    calverdon::EndProgramOnSignals();

    calverdon::frmCalverdo calculator;
    calculator.show();
    return QApplication::exec();
}
