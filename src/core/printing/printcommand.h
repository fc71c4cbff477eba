#pragma once
// The rule shared by the print commands of the document viewer and the Detail window: one
// print job at a time.

#include "core/program/message.h"

#include <functional>
#include <optional>
#include <string>

namespace calverdon {

// "BUSY": the answer to a print command while another one runs.
Message BusyMessage();

// Runs `job` as a print command: when a print command is already running
// (Globals().PrintInProgress), runs nothing and returns the BUSY message; otherwise sets
// PrintInProgress for the duration of the job and returns the job's message, if any.
std::optional<Message> RunPrintCommand(const std::function<std::optional<Message>()>& job);

// "Printing Page 7....": the wait window's line while page 7 prints.
std::string PrintingPageLabel(int page);

} // namespace calverdon
