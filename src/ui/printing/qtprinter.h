#pragma once
// The page surface on a Qt printer: the printer in use (through the system print
// service), or a PDF file. A job's pages are drawn as its lines come, one page at a time,
// as a PDF laid out as the printer's pages (PdfPages), which goes to a file while it is
// drawn: a spool file in the temporary folder for the system printer, and for a PDF file
// the new file that SafeSave puts in its place. Only a complete job goes further: the spool
// file is handed to the print service, the new PDF file replaces the old one. An aborted
// job deletes its file and prints nothing (QPrinter itself cannot abort a job once begun),
// and a long job keeps no page in memory.

#include "core/printing/printer.h"

#include <QFont>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFontMetricsF;

namespace calverdon {

class PdfPages;
class SafeSave;
class SpoolFile;

class QtPrinter : public Printer {
public:
    // The printer in use (PrinterInUse: the one chosen in File > Printer..., else the
    // system's default printer), looked up again before each job; no print dialog. With no
    // printer installed, a job fails on its first output (NoPrinterError).
    QtPrinter();
    // A printer that writes each job as a PDF file at `path`, saved as every file is: the
    // complete job replaces the file, and one that does not complete leaves it as it was.
    // Its pages are those the jobs of the printer in use get (paper, margins, resolution);
    // with no printer, Qt's PDF pages (A4). A job without a line gives one blank page. The file's
    // title, as a PDF reader shows it, is `title`.
    static std::unique_ptr<QtPrinter> ToPdf(const QString& path, const QString& title = QString());
    ~QtPrinter() override;

    double CurrentX() const override { return x_; }
    void SetCurrentX(double twips) override { x_ = twips; }
    double CurrentY() const override { return y_; }
    void SetCurrentY(double twips) override { y_ = twips; }

    void PrintLine(std::string_view text) override;
    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;
    std::vector<std::string> Fonts() override;

    std::string FontName() const override { return fontName_; }
    void SetFontName(const std::string& name) override;
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float points) override;
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool on) override;
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool on) override;
    bool FontStrikethru() const override { return strikethru_; }
    void SetFontStrikethru(bool on) override;
    bool FontUnderline() const override { return underline_; }
    void SetFontUnderline(bool on) override;

    std::int16_t Orientation() const override { return orientation_; }
    void SetOrientation(std::int16_t orientation) override;

    int Page() const override { return page_; }
    void NewPage() override;
    bool EndDoc(const std::function<bool()>& stillWanted = {}) override;
    void KillDoc() override;

    double ScaleWidth() override;
    double ScaleHeight() override;

    // The printer the jobs go to ("" for a PDF file or when no printer is installed).
    QString PrinterName() const;

private:
    enum class Target { System, Pdf };
    QtPrinter(Target target, const QString& pdfPath);
    void UsePrintersPages();
    static void TakePaper(QPrinter& printer, const QPageSize& paper);

    // The QPrinter for measuring and for the page layout: the printer in use now when
    // no job runs.
    QPrinter& Device();
    void StartJob();
    void ResetJob();
    void FontChanged();
    QFont CurrentFont() const;
    const QFontMetricsF& Metrics();
    double ToTwips(double devicePixels) const;
    // The beginning of a line's text that reaches past the paper's right edge: all of the
    // line that can be seen on the page.
    QString ReachingThePaper(QString text);
    // Hands the complete job's spool file to the print service.
    bool Submit(const std::function<bool()>& stillWanted);

    Target target_;
    QString pdfPath_;
    QString pdfTitle_;
    QPrinter printer_;
    std::string fontName_;
    float fontSize_ = 10.0F;
    bool bold_ = false;
    bool italic_ = false;
    bool strikethru_ = false;
    bool underline_ = false;
    std::int16_t orientation_ = kPortrait;

    double x_ = 0.0;
    double y_ = 0.0;
    int page_ = 1;
    bool jobStarted_ = false;
    std::unique_ptr<SpoolFile> spool_; // the system printer's job, while it is drawn
    std::unique_ptr<SafeSave> saved_; // a PDF file's job, while it is drawn
    std::unique_ptr<PdfPages> pages_; // the job's pages, drawn so far
    std::unique_ptr<QFontMetricsF> metrics_;
    std::unique_ptr<QFont> font_; // the font lines are drawn in, made when first needed
};

// The printer of the print commands: the one installed with SetPrinter, else the printer
// in use (a QtPrinter made on first use).
Printer& ActivePrinter();

// Installs `printer` for the print commands (nullptr: the system printer again); returns
// the one installed before. Tests use it to print to a recording printer or a PDF file.
Printer* SetPrinter(Printer* printer);

} // namespace calverdon
