#include "app/globals.h"
#include "app/look.h"
#include "calculator/frmCalverdo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(calverdon::AppTitle.data(),
                                                         static_cast<qsizetype>(calverdon::AppTitle.size())));
    // The program ends only through the calculator window's closing (ExitProgram); the
    // calculator is hidden while the Detail window is open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(calverdon::DialogFont());

    calverdon::InitGlobals(QCoreApplication::applicationDirPath().toStdString());

    calverdon::frmCalverdo calculator;
    calculator.show();
    return QApplication::exec();
}
