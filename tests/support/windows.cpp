/*
 * Brings a test process to the state the windows expect and observes those windows through Qt.
 * StartAsProgram sets up the application before the globals, and registers the removal of the run
 * files once, however often it is called. ShowRecorder listens through qApp, so the application
 * object must exist when it is made and when it goes.
 */
#include "support/windows.h"

#include "core/program/globals.h"
#include "core/program/shutdown.h"
#include "ui/app/application.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace calverdon::test {

void StartAsProgram(const QString& folder)
{
    SetUpApplication();
    const QString programFolder = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    InitGlobals(programFolder.toStdString(), 0.5F);
    // The test ends as the program does: the case log it wrote goes.
    static const bool removedAtExit = std::atexit(RemoveRunFilesAtProcessExit) == 0;
    (void)removedAtExit;
}

void WithoutPrintService()
{
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/calverdon-test/cups.sock"));
}

QWidget* ShownWindow(const char* objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    return nullptr;
}

ShowRecorder::ShowRecorder()
{
    qApp->installEventFilter(this);
}

ShowRecorder::~ShowRecorder()
{
    qApp->removeEventFilter(this);
}

bool ShowRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        shown.insert(watched->objectName());
    // False lets the event go on to its widget, so recording does not change what is shown.
    return false;
}

} // namespace calverdon::test
