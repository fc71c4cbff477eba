#pragma once
// The Detail window of a long schedule, built and shown as the program shows it, for the
// benchmarks of what the user waits for through it; and the longest stretch without window
// events while it works.

#include "ui/detail/frmDetailGrid.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace calverdon::bench {

// The window of the benchmarks' schedule of `rows` rows, built and shown (waited for until
// the platform has exposed it). Its messages are kept, not shown, while it lives.
class ShownDetail {
public:
    explicit ShownDetail(long long rows);
    ~ShownDetail();
    ShownDetail(const ShownDetail&) = delete;
    ShownDetail& operator=(const ShownDetail&) = delete;

    frmDetailGrid& Window() { return *window_; }
    // The texts of the messages it would have shown.
    const std::vector<std::string>& Messages() const;

private:
    class KeptMessages;
    std::unique_ptr<KeptMessages> messages_;
    std::unique_ptr<frmDetailGrid> window_;
};

// The longest stretch without window events between Start and Stop, as a timer that wants
// to run every millisecond sees it.
class EventGaps {
public:
    EventGaps();
    void Start();
    // The longest stretch since Start, in milliseconds, the one up to now included.
    double Stop();

private:
    using Clock = std::chrono::steady_clock;
    QTimer timer_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

} // namespace calverdon::bench
