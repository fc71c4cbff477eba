#pragma once
// The program's windows in tests: the start they expect, finding them, and seeing which
// widgets were shown.

#include <QObject>
#include <QString>

#include <set>

class QWidget;

namespace calverdon::test {

// The program's start as its windows expect it, for a test's initTestCase: the application's
// settings (SetUpApplication), then the globals of the program folder `folder`, by default
// the test's own, with the case log named by the draw 0.5 (CV5500.tmp), which the end of the
// test process removes as the end of the program does.
void StartAsProgram(const QString& folder = QString());

// No print service answers this process: the system printer is "not installed", and PDF
// files get the locale's paper. Called before the test's first printer is made.
void WithoutPrintService();

// The shown top-level window of that object name ("frmMessage"), or nullptr.
QWidget* ShownWindow(const char* objectName);

// Records the object names of the widgets shown while it lives.
class ShowRecorder : public QObject {
public:
    ShowRecorder();
    ~ShowRecorder() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::set<QString> shown;
};

} // namespace calverdon::test
