#pragma once
// The case log: every new result of a run is appended as a numbered case of ten lines to a
// text file in the program folder.

#include "core/tvm/inputs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calverdon {

// The result on display: the seven box texts and the timing.
struct ShownResult {
    ResultTexts texts;
    bool beginMode = false;
};

// The ten lines of case `number`, each ended by CR LF.
std::string CaseLines(int number, const ShownResult& result);

// A result is new when no case number has been given out yet, or when a shown text or the
// timing differs from the last result shown to the end.
bool IsNewResult(std::int16_t caseCount, const ShownResult& now, const ShownResult& last);

// Appends `bytes` to the log at `path`, whole or not at all: after a failure the file has
// its length from before. The file is opened without following a symbolic link, created
// with mode 0600 and written only when it is a regular file. Throws std::runtime_error with
// the system's description of a failure.
void AppendToCaseLog(const std::string& path, std::string_view bytes);

// The case-log step of showing a result. When the log is enabled (`caseFilePath` not blank)
// and the result is new, gives it the next case number and appends it; returns true when a
// case was written. Throws std::overflow_error once 32767 numbers have been given out
// (nothing is appended), and std::runtime_error when the file cannot be written, in which
// case `caseCount` keeps its increase so the number is not given again. A log in a session
// folder (`sessionFolder` not empty) has that folder made again first when it has gone.
bool RecordCase(const std::string& caseFilePath, std::int16_t& caseCount, const ShownResult& now,
                const ShownResult& last, const std::string& sessionFolder = {});

} // namespace calverdon
