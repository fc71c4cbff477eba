#pragma once
// How a long job learns that it must stop: the token its wait window sets on Cancel, and on
// which the end of the program reaches every job still running.

namespace calverdon {

class CancelToken {
public:
    // A new token asks nothing; it is among the tokens an exit reaches until it is destroyed.
    CancelToken();
    ~CancelToken();
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Cancel was pressed; pressing it twice before the job looks is the same as once.
    void Cancel() noexcept { cancelled_ = true; }
    // The pending Cancel is dropped: the job has answered it, or the wait window it belongs
    // to has become the active window again.
    void Reset() noexcept { cancelled_ = false; }
    bool Cancelled() const noexcept { return cancelled_; }

    // The program ends: the job stops at its next look and discards its work. No Reset
    // takes that back.
    void Exit() noexcept { exiting_ = true; }
    bool Exiting() const noexcept { return exiting_; }

    // What the job looks at: Cancel pressed, or the program ending.
    bool StopRequested() const noexcept { return cancelled_ || exiting_; }

private:
    bool cancelled_ = false;
    bool exiting_ = false;
};

// The program ends: every token alive, so every job still running, is told to stop.
void ExitRunningJobs() noexcept;

} // namespace calverdon
