#pragma once
// Printing a text document (the user guide, the licence text or the case log) line by line
// in portrait, with page headings except for the licence text.

#include "core/jobs/jobwait.h"
#include "core/printing/printer.h"
#include "core/program/message.h"

#include <optional>
#include <string>

namespace calverdon {

// Prints the file at `path` as it is on disk now, one file line per printed line (of a line
// longer than 64 KiB, its start: no paper shows more), while `wait` shows the page being
// printed; Cancel in `wait` aborts the job, also while a long line is read. Failures are thrown
// with their description (a missing file as "<path>: No such file or directory."); the job
// is then discarded and the printer's settings put back.
void PrintTextFileJob(const std::string& path, Printer& printer, JobWait& wait);

// The print command's job: PrintTextFileJob, with the message to show as its result: "File
// not found!" when no ordinary file is at `path`, "Error printing file." when the job failed
// (followed by kNoPrinterText when no printer is installed).
std::optional<Message> PrintTextFile(const std::string& path, Printer& printer, JobWait& wait);

} // namespace calverdon
