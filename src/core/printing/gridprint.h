#pragma once
// Printing the schedule of the Detail window in landscape: the report's fixed-width layout
// with the widths for paper, the column headings at the top of every page that begins with
// a row, page headings on every page, and the closing lines with the terms of the
// calculation.

#include "core/format/formats.h"
#include "core/jobs/jobwait.h"
#include "core/printing/printer.h"
#include "core/program/message.h"
#include "core/schedule/report.h"
#include "core/schedule/schedule.h"

#include <exception>
#include <optional>

namespace calverdon {

// Prints the schedule `rows` with the closing lines of `terms` while `wait` shows the page
// being printed; Cancel in `wait` is looked at after every fifth row and aborts the job.
// Failures are thrown; the wait window is then closed, the job discarded and the printer's
// settings put back.
void PrintGridJob(const ScheduleRows& rows, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                  const NumberLocale& locale);
// The same for the rows of any table, with its headings and paper widths.
void PrintReportJob(const ReportTable& table, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                    const NumberLocale& locale);

// The report of a failed print job of the Detail window: "Error printing detail grid. "
// followed by the failure's description, title "Grid Error".
Message PrintGridFailure(const std::exception& failure);

// PrintGridJob with the failure reported as PrintGridFailure does.
std::optional<Message> PrintGrid(const ScheduleRows& rows, const ScheduleTerms& terms, Printer& printer, JobWait& wait,
                                 const NumberLocale& locale);

} // namespace calverdon
