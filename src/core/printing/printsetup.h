#pragma once
// Print job settings and page headings, shared by the two print jobs (text documents and
// schedules): saving, setting and restoring the printer's orientation and font, and the
// page break with its heading before each line of a job.

#include "core/printing/printer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calverdon {

// The report font looked for on the printer, at this size and with no styles.
inline constexpr std::string_view kReportFontName = "COURIER NEW";
inline constexpr float kReportFontSize = 11.0F;

// A printer's font and orientation, saved before a print job and put back after it.
struct PrinterFontInfo {
    std::string Name;
    float Size = 0.0F;
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    bool Underline = false;
    std::int16_t Orientation = 0; // 1 portrait, 2 landscape
    bool Found = false;
};

// What one print job keeps of the printer: its orientation and font before the job
// (SavedPrinterSettings, whose Found plays no part), and the job's own font (ReportFont,
// whose Orientation plays no part; Found when the printer offers Courier New).
struct PrintSettings {
    PrinterFontInfo SavedPrinterSettings;
    PrinterFontInfo ReportFont;
};

// How SetupPrinter sets the printer: at the start of a job in portrait or in landscape, or
// at its end, back to what the start found.
enum class PrinterSetup {
    NewPortrait,
    NewLandscape,
    Old,
};

// At a job's start saves the printer's orientation and font in `settings`, sets the job's
// orientation and looks for Courier New among the printer's fonts; the job's font is applied
// by CheckPageBreak at the top of each page. At its end (Old) puts back what was saved.
void SetupPrinter(Printer& printer, PrintSettings& settings, PrinterSetup mode);

// Called before each line of a job's content. Starts a new page when the next line would
// reach the bottom of the printable area, and returns whether it did; at the top of a page
// it applies the job's report font and, with iPageNumbers, prints the "Page: " heading at
// the right and an empty line.
bool CheckPageBreak(Printer& printer, const PrintSettings& settings, bool iPageNumbers);

} // namespace calverdon
