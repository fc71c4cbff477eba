#pragma once
// The case log: every new result of a run is appended as a numbered case of ten lines to a
// text file in the program folder (or a session folder, see casefolder.h).

#include "core/program/globals.h"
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

// The case-log step of showing a result. When the log is enabled (`g.CaseFilePath` not
// blank) and the result is new, gives it the next case number (`g.CaseCount`) and appends it
// to this run's log; returns true when a case was written. The first case creates the file,
// never opening one that exists: when the name has been taken meanwhile (another copy of the
// program drew the same number), another name is drawn and `g.CaseFilePath` changes. From
// then on the run writes only to the file it made (`g.CaseFileMade`); should that be gone,
// it is made again, under another name when another file holds this one. A case is written
// whole or not at all, only to a regular file reached without following a symbolic link,
// created with mode 0600. Throws std::overflow_error once 32767 numbers have been given out
// (nothing is appended), and std::runtime_error with the system's description when the file
// cannot be written, in which case `g.CaseCount` keeps its increase so the number is not
// given again. A log in a session folder (`g.SessionCaseFolder`) has that folder made again
// first when it has gone.
bool RecordCase(AppGlobals& g, const ShownResult& now, const ShownResult& last);

} // namespace calverdon
