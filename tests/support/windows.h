#pragma once
// Finding the program's windows in tests, and seeing which widgets were shown.

#include <QObject>
#include <QString>

#include <set>

class QWidget;

namespace calverdon::test {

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
