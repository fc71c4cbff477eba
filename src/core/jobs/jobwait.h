#pragma once
// The wait window a long job shows while it runs ("Please Wait", a line of text and a Cancel
// button): a print job, or a long copy of rows. The window owns the job's CancelToken, which
// its Cancel sets and the job looks at each time it has let pending window events run.

#include "core/jobs/canceltoken.h"

#include <string>

namespace calverdon {

class JobWait {
public:
    virtual ~JobWait() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Sets the line of text and repaints it at once.
    virtual void SetLabel(const std::string& text) = 0;
    // Shows the window modeless.
    virtual void Show() = 0;
    virtual void Close() = 0;
    // Lets pending window events run (a press of Cancel among them).
    virtual void ProcessEvents() = 0;
    // The job's token, for as long as the window lives (also once it is closed).
    virtual CancelToken& Token() = 0;
};

} // namespace calverdon
