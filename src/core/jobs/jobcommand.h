#pragma once
// The rule shared by the commands that run a long job with its wait window (printing, a PDF
// file, a long copy of rows): one such job at a time.

#include "core/program/message.h"

#include <functional>
#include <optional>

namespace calverdon {

// "BUSY": the answer to such a command while another one runs.
Message BusyMessage();

// Runs `job` as such a command: while one runs already, runs nothing and returns the BUSY
// message; otherwise returns the job's message, if any. A job that throws ends the command
// too.
std::optional<Message> RunJobCommand(const std::function<std::optional<Message>()>& job);

// True while a job runs through RunJobCommand.
bool JobCommandRunning();

} // namespace calverdon
