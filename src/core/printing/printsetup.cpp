#include "core/printing/printsetup.h"

#include "core/format/formats.h"
#include "core/format/numeric_entry.h"
#include "core/program/globals.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace calverdon {
namespace {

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

void SetupPrinter(Printer& printer, std::string_view mode, std::string_view orientation)
{
    AppGlobals& g = Globals();
    const bool restore = Upper(TrimBlanks(mode)) == "OLD";
    const std::string wanted = Upper(orientation);

    std::int16_t o = kPortrait;
    if (wanted == "OLD") {
        o = g.SavedPrinterSettings.Orientation;
    } else {
        g.SavedPrinterSettings.Orientation = printer.Orientation();
        o = wanted == "LANDSCAPE" ? kLandscape : kPortrait;
    }
    printer.SetOrientation(o);

    if (restore) {
        ApplyFont(printer, g.SavedPrinterSettings);
        return;
    }
    PrinterFontInfo& saved = g.SavedPrinterSettings;
    saved.Name = printer.FontName();
    saved.Size = printer.FontSize();
    saved.Bold = printer.FontBold();
    saved.Italic = printer.FontItalic();
    saved.Strikethrough = printer.FontStrikethru();
    saved.Underline = printer.FontUnderline();

    PrinterFontInfo& report = g.ReportFont;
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

void CheckPageBreak(Printer& printer, bool iPageNumbers, bool& oNewPage)
{
    const AppGlobals& g = Globals();
    oNewPage = false;
    if (printer.CurrentY() >= printer.ScaleHeight() - printer.TextHeight("W")) {
        printer.NewPage();
        oNewPage = true;
    }
    // A font set at the top of a page takes effect once the page has begun: a blank line
    // begins it, and the position goes back to the top.
    if (g.ReportFont.Found && printer.CurrentY() == 0.0) {
        printer.PrintLine(" ");
        printer.SetCurrentY(0.0);
        ApplyFont(printer, g.ReportFont);
    }
    if (iPageNumbers && printer.CurrentY() == 0.0) {
        printer.SetCurrentX(printer.ScaleWidth() - printer.TextWidth("Page: WWWWWWWW"));
        printer.PrintLine("Page: " + FormatPage(printer.Page()));
        printer.SetCurrentX(0.0);
        printer.PrintLine(" ");
    }
}

} // namespace calverdon
