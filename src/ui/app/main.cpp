#include "core/program/globals.h"
#include "ui/app/application.h"
#include "ui/app/endsignals.h"
#include "ui/calculator/frmCalverdo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    calverdon::SetUpApplication();
    calverdon::InitGlobals(QCoreApplication::applicationDirPath().toStdString());
    calverdon::EndProgramOnSignals();

    calverdon::frmCalverdo calculator;
    calculator.show();
    return QApplication::exec();
}
