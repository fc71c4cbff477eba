/*
 * Sets up the application, then shows the calculator until the event loop ends.
 */
#include "app/application.h"
#include "app/endsignals.h"
#include "app/globals.h"
#include "calculator/frmCalverdo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    calverdon::SetUpApplication();
    // applicationDirPath needs the application object made above.
    calverdon::InitGlobals(QCoreApplication::applicationDirPath().toStdString());
    calverdon::EndProgramOnSignals();

    calverdon::frmCalverdo calculator;
    calculator.show();
    return QApplication::exec();
}
