#include "ui/jobs/longjob.h"

#include "core/jobs/jobcommand.h"
#include "ui/jobs/frmMessage.h"
#include "ui/kit/messagebox.h"

#include <QPointer>
#include <QWidget>

namespace calverdon {
namespace {

// Keeps a window disabled for its lifetime (nullptr: none), then enables it again unless it
// has gone meanwhile.
class KeptDisabled {
public:
    explicit KeptDisabled(QWidget* window)
        : window_(window)
    {
        if (window_)
            window_->setEnabled(false);
    }
    ~KeptDisabled()
    {
        if (window_)
            window_->setEnabled(true);
    }
    KeptDisabled(const KeptDisabled&) = delete;
    KeptDisabled& operator=(const KeptDisabled&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace

void RunLongJob(QWidget* owner, QWidget* disabled, const std::function<std::optional<Message>(JobWait&)>& job)
{
    const QPointer<QWidget> parent(owner);
    const std::optional<Message> message = RunJobCommand([&] {
        const KeptDisabled kept(disabled);
        frmMessage wait;
        return job(wait);
    });
    if (message)
        ShowMessage(parent.data(), *message);
}

} // namespace calverdon
