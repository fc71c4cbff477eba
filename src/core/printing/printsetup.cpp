/*
 * Saves and restores the printer's orientation and font around a job, and begins its pages.
 * SetupPrinter fills both halves of the settings at the start; CheckPageBreak then applies the
 * report font page by page, and a last call with Old reads back the saved half. Old must therefore
 * follow a start made with the same settings.
 */
#include "core/printing/printsetup.h"

#include "core/format/formats.h"

#include <algorithm>
#include <string>

namespace calverdon {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged, which is enough to
// match the report font's name.
std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return out;
}

void ApplyFont(Printer& printer, const PrinterFontInfo& font)
{
    printer.SetFontName(font.Name);
    printer.SetFontSize(font.Size);
    printer.SetFontBold(font.Bold);
    printer.SetFontItalic(font.Italic);
    printer.SetFontStrikethru(font.Strikethrough);
    printer.SetFontUnderline(font.Underline);
}

} // namespace

void SetupPrinter(Printer& printer, PrintSettings& settings, PrinterSetup mode)
{
    PrinterFontInfo& saved = settings.SavedPrinterSettings;
    if (mode == PrinterSetup::Old) {
        printer.SetOrientation(saved.Orientation);
        ApplyFont(printer, saved);
        return;
    }
    // Read before the next line changes it, or Old would restore the job's own orientation.
    saved.Orientation = printer.Orientation();
    printer.SetOrientation(mode == PrinterSetup::NewLandscape ? kLandscape : kPortrait);

    saved.Name = printer.FontName();
    saved.Size = printer.FontSize();
    saved.Bold = printer.FontBold();
    saved.Italic = printer.FontItalic();
    saved.Strikethrough = printer.FontStrikethru();
    saved.Underline = printer.FontUnderline();

    PrinterFontInfo& report = settings.ReportFont;
    // Stays false when no name matches; CheckPageBreak then leaves the printer's current font in
    // place.
    report.Found = false;
    for (const std::string& name : printer.Fonts()) {
        if (Upper(name) == kReportFontName) {
            report.Name = name; // as the printer spells it
            report.Size = kReportFontSize;
            report.Bold = false;
            report.Italic = false;
            report.Strikethrough = false;
            report.Underline = false;
            report.Found = true;
            break;
        }
    }
}

bool CheckPageBreak(Printer& printer, const PrintSettings& settings, bool iPageNumbers)
{
    bool newPage = false;
    // With a printable height of 15000 twips and a line height of 250, a position of 14750 starts
    // a new page and 14749 does not.
    if (printer.CurrentY() >= printer.ScaleHeight() - printer.TextHeight("W")) {
        printer.NewPage();
        newPage = true;
    }
    // A font set at the top of a page takes effect once the page has begun: a blank line
    // begins it, and the position goes back to the top.
    const PrinterFontInfo& report = settings.ReportFont;
    if (report.Found && printer.CurrentY() == 0.0) {
        printer.PrintLine(" ");
        printer.SetCurrentY(0.0);
        ApplyFont(printer, report);
    }
    // Runs after the font is applied, so the heading is measured in it. The two lines printed move
    // the position off 0, which keeps the next call from repeating the heading.
    if (iPageNumbers && printer.CurrentY() == 0.0) {
        printer.SetCurrentX(printer.ScaleWidth() - printer.TextWidth("Page: WWWWWWWW"));
        printer.PrintLine("Page: " + FormatPage(printer.Page()));
        printer.SetCurrentX(0.0);
        printer.PrintLine(" ");
    }
    return newPage;
}

} // namespace calverdon
