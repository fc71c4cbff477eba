#pragma once
// Print job settings and page headings, shared by the two print jobs (text documents and
// schedules): saving, setting and restoring the printer's orientation and font, and the
// page break with its heading before each line of a job.

#include "core/printing/printer.h"

#include <string_view>

namespace calverdon {

// The report font looked for on the printer, at this size and with no styles.
inline constexpr std::string_view kReportFontName = "COURIER NEW";
inline constexpr float kReportFontSize = 11.0F;

// mode "NEW" (start of a job) or "OLD" (its end), compared without regard to case or
// surrounding blanks; orientation "PORTRAIT", "LANDSCAPE" or "OLD", without regard to case.
// "NEW" saves the printer's orientation and font in Globals().SavedPrinterSettings and looks
// for Courier New (Globals().ReportFont); "OLD" puts the saved ones back.
void SetupPrinter(Printer& printer, std::string_view mode, std::string_view orientation);

// Called before each line of a job's content. Starts a new page when the next line would
// reach the bottom of the printable area (oNewPage is then true); at the top of a page it
// applies the report font and, with iPageNumbers, prints the "Page: " heading at the right
// and an empty line.
void CheckPageBreak(Printer& printer, bool iPageNumbers, bool& oNewPage);

} // namespace calverdon
