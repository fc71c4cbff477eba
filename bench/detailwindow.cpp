/*
 * Shows a Detail window for the benchmarks and measures how long its events go unserved.
 * ShownDetail installs its message presenter before the window exists, loads the schedule, then
 * processes events until the window is exposed. EventGaps relies on timer ticks, which arrive only
 * while events are processed.
 */
#include "detailwindow.h"

#include "schedules.h"

#include "ui/kit/messagebox.h"

#include <QCoreApplication>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace calverdon::bench {

class ShownDetail::KeptMessages : public MessagePresenter {
public:
    KeptMessages()
        : before_(SetMessagePresenter(this))
    {
    }
    ~KeptMessages() override { SetMessagePresenter(before_); }
    void Present(QWidget*, const Message& message) override { texts.push_back(message.text); }

    std::vector<std::string> texts;

private:
    MessagePresenter* before_;
};

ShownDetail::ShownDetail(long long rows)
    : messages_(std::make_unique<KeptMessages>())
    , window_(std::make_unique<frmDetailGrid>())
{
    const ScheduleTerms terms = LongTerms(rows);
    window_->SetParam(terms.PV, terms.FV, terms.PMT, terms.Periods, terms.Peryr, terms.InterestRate, terms.BeginMode);
    // A throw here still destroys both members, so the earlier presenter is put back.
    if (!window_->LoadDetailGrid())
        throw std::runtime_error("the Detail window's schedule was not built");
    window_->show();
    while (window_->windowHandle() == nullptr || !window_->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // its first painting
}

// Defined here, where KeptMessages is complete; the window, declared last, goes before the
// presenter.
ShownDetail::~ShownDetail() = default;

const std::vector<std::string>& ShownDetail::Messages() const
{
    return messages_->texts;
}

EventGaps::EventGaps()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const Clock::time_point now = Clock::now();
        // Ticks at 1, 2 and 42 ms leave 40 ms as the longest.
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    });
}

void EventGaps::Start()
{
    longest_ = {};
    last_ = Clock::now();
    timer_.start();
}

double EventGaps::Stop()
{
    timer_.stop();
    // Work that processed no events had no tick, so its whole length is counted here.
    longest_ = std::max(longest_, Clock::now() - last_);
    return std::chrono::duration<double, std::milli>(longest_).count();
}

} // namespace calverdon::bench
