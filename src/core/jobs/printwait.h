#pragma once
// The wait window that a print job shows while it runs ("Please Wait", a line of text and a
// Cancel button). Its Cancel button sets Globals().CancelRequested, which the job tests each
// time it has let pending window events run.

#include <string>

namespace calverdon {

class PrintWait {
public:
    virtual ~PrintWait() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Sets the line of text and repaints it at once.
    virtual void SetLabel(const std::string& text) = 0;
    // Shows the window modeless.
    virtual void Show() = 0;
    virtual void Close() = 0;
    // Lets pending window events run (a press of Cancel among them).
    virtual void ProcessEvents() = 0;
};

} // namespace calverdon
