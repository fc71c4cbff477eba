#pragma once
// The windows' side of printing: frmMessage as a print job's wait window, and the Print
// command of the document viewer.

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

// The viewer's Print: prints the file at `path` on the active printer unless a print job
// runs already ("BUSY"), with the calculator window disabled while the case log prints.
// Messages are shown over `viewer`.
void PrintDocumentCommand(QWidget* viewer, const std::string& path);

// The viewer's Save As in PDF: the pages that printing the file at `path` gives, written to
// `target` as a PDF file while the print job's wait window shows the page and Cancel. Runs
// as a print command does (one job at a time, the calculator waiting while the case log is
// read); a failure shows "Error saving file. " with its description, and a cancelled or
// failed job leaves `target` as it was.
void SaveDocumentPdfCommand(QWidget* viewer, const std::string& path, const std::string& target);

} // namespace calverdon
