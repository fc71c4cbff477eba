/*
 * Runs the program; calculator is declared after app, so it is destroyed before it.
 */
#include "ui/app/application.h"
#include "ui/calculator/frmCalverdo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto calculator = calverdon::StartProgram(QCoreApplication::applicationDirPath().toStdString());
    return QApplication::exec();
}
