#pragma once
// The one way the windows run a long job with the wait window and Cancel: printing, a PDF
// file, a long copy of rows.

#include "core/jobs/jobwait.h"
#include "core/program/message.h"

#include <functional>
#include <optional>

class QWidget;

namespace calverdon {

// Runs `job` as a job command (one at a time: while another runs, nothing runs and the
// BUSY message is shown), handing it a new frmMessage as its wait window, with `disabled`
// (nullptr: none) disabled while it runs. Once the wait window is gone and `disabled` is
// enabled again, the job's message, if any, is shown over `owner` if that window still
// exists. A job that throws ends the same way, without a message, and the failure passes on.
void RunLongJob(QWidget* owner, QWidget* disabled, const std::function<std::optional<Message>(JobWait&)>& job);

} // namespace calverdon
