#include "app/globals.h"
#include "app/look.h"
#include "app/qtext.h"
#include "calculator/frmCalverdo.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(calverdon::Q(calverdon::AppTitle));
    // Matches the windows to the desktop entry of the installed program.
    QGuiApplication::setDesktopFileName(calverdon::Q(calverdon::AppId));
    QIcon icon;
    for (const int size : {48, 128})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(calverdon::Q(calverdon::AppId)));
    QApplication::setWindowIcon(icon);
    // The program ends only through the calculator window's closing (ExitProgram); the
    // calculator is hidden while the Detail window is open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(calverdon::DialogFont());

    calverdon::InitGlobals(QCoreApplication::applicationDirPath().toStdString());

    calverdon::frmCalverdo calculator;
    calculator.show();
    return QApplication::exec();
}
