#pragma once
// The page surface that the print jobs write to, measured in twips (1440 per inch).
//
// The surface keeps a current position. PrintLine draws a line of text with its top at the
// current position and then moves to the start of the next line: X = 0, Y += the line's
// height. A job starts with its first output (a printed line or a new page) and lasts until
// EndDoc hands it to the printer or KillDoc discards it; afterwards the position is (0, 0)
// and the page number 1 again. Nothing of a job reaches the printer before EndDoc. The
// orientation and font belong to the printer and outlast jobs; an orientation set while a
// job runs applies from the next job on.
//
// Printer failures are thrown as PrinterError with a description for the user.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace calverdon {

class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a print command says when there is no printer to print on: the PDF file that Save As
// writes holds the very pages.
inline constexpr std::string_view kNoPrinterText =
    "No printer is installed.  Save As can write the same pages as a PDF file.";

// No printer is installed: the job cannot start (kNoPrinterText).
class NoPrinterError : public PrinterError {
public:
    NoPrinterError()
        : PrinterError(std::string(kNoPrinterText))
    {
    }
};

inline constexpr std::int16_t kPortrait = 1;
inline constexpr std::int16_t kLandscape = 2;

class Printer {
public:
    virtual ~Printer() = default;

    virtual double CurrentX() const = 0;
    virtual void SetCurrentX(double twips) = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentY(double twips) = 0;

    // Draws `text` at the current position in the current font, without wrapping, then moves
    // to the left margin of the next line.
    virtual void PrintLine(std::string_view text) = 0;

    // Size of `text` as one line in the current font.
    virtual double TextWidth(std::string_view text) = 0;
    virtual double TextHeight(std::string_view text) = 0;

    // The font families the printer offers, in the printer's order.
    virtual std::vector<std::string> Fonts() = 0;

    virtual std::string FontName() const = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float points) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual bool FontStrikethru() const = 0;
    virtual void SetFontStrikethru(bool on) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void SetFontUnderline(bool on) = 0;

    // kPortrait or kLandscape; any other value throws std::invalid_argument.
    virtual std::int16_t Orientation() const = 0;
    virtual void SetOrientation(std::int16_t orientation) = 0;

    // Number of the page being printed (1 before the job's first output).
    virtual int Page() const = 0;
    // Ends the current page and starts the next one at (0, 0).
    virtual void NewPage() = 0;
    // Ends the job and hands its pages to the printer; nothing happens when no job runs.
    // `stillWanted` is asked once the pages are complete and again between the parts of a
    // long hand-over; when it answers false the job is withdrawn, as by KillDoc, and EndDoc
    // returns false.
    virtual bool EndDoc(const std::function<bool()>& stillWanted = {}) = 0;
    // Discards the job: nothing of it is printed.
    virtual void KillDoc() = 0;

    // Width and height of the printable area in the current orientation.
    virtual double ScaleWidth() = 0;
    virtual double ScaleHeight() = 0;
};

} // namespace calverdon
