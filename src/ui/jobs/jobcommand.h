#pragma once
// What the windows do around a long job run as a command: frmMessage as the job's wait
// window, and the windows kept disabled while it runs.

#include "core/jobs/printwait.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

namespace calverdon {

class frmMessage;

// frmMessage as the wait window of a print job: created when the job first uses it (which
// resets CancelRequested), destroyed when the job closes it.
class MessagePrintWait : public PrintWait {
public:
    MessagePrintWait();
    ~MessagePrintWait() override;
    MessagePrintWait(const MessagePrintWait&) = delete;
    MessagePrintWait& operator=(const MessagePrintWait&) = delete;

    void SetCaption(const std::string& caption) override;
    void SetLabel(const std::string& text) override;
    void Show() override;
    void Close() override;
    void ProcessEvents() override;

private:
    frmMessage& Form();

    std::unique_ptr<frmMessage> form_;
};

// Keeps a window disabled for its lifetime (nullptr: none), then enables it again.
class DisabledWhilePrinting {
public:
    explicit DisabledWhilePrinting(QWidget* window);
    ~DisabledWhilePrinting();
    DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
    DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
    QPointer<QWidget> window_;
};

// The calculator window, or nullptr when there is none.
QWidget* CalculatorWindow();

} // namespace calverdon
