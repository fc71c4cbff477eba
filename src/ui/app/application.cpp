#include "ui/app/application.h"

#include "core/program/buildsettings.h"
#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "ui/app/endsignals.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/documents/helpkey.h"
#include "ui/jobs/quitkey.h"
#include "ui/kit/look.h"
#include "ui/kit/qtext.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <cstdlib>

namespace calverdon {
namespace {

// The icon's renderings are built into the program (not into most tests, which go without).
// Reading them loads Qt's image plugins and decodes both, some 5 % of the program's start,
// which the desktop needs only to show the icon beside the window: they are read after the
// first paint.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                QIcon icon;
                for (const int size : {48, 128})
                    icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(Q(AppId)));
                QApplication::setWindowIcon(icon);
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void GiveIconAfterFirstPaint(QWidget* window)
{
    new IconAfterFirstPaint(window);
}

void SetUpApplication()
{
    QApplication::setApplicationName(Q(AppTitle));
    ApplyApplicationLook();
    // Matches the windows to the desktop entry of the installed program.
    QGuiApplication::setDesktopFileName(Q(AppId));
    // The program ends only through the calculator window's closing (ExitProgram); the
    // calculator is hidden while the Detail window is open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallHelpKey();
    InstallQuitKey();
}

std::unique_ptr<frmCalverdo> StartProgram(const std::string& programFolder)
{
    SetUpApplication();
    InitGlobals(programFolder);
    // Qt ends the process with exit(1) when the X connection breaks; the run's files go then too.
    std::atexit(RemoveRunFilesAtProcessExit);
    EndProgramOnSignals();
    auto calculator = std::make_unique<frmCalverdo>();
    GiveIconAfterFirstPaint(calculator.get());
    calculator->show();
    return calculator;
}

} // namespace calverdon
