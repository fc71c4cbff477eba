#pragma once
// Test stand-ins for printing: a printer and a wait window that record what a job does with
// them, into one journal so that their order can be checked too.

#include "core/jobs/jobwait.h"
#include "core/printing/printer.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace calverdon::test {

// A page surface with simple metrics: a line is 20 twips per point high, a character 12
// twips per point wide (Courier New 11: 220 by 132). Lines are drawn on their page as they
// come, and a job reaches the printer only at EndDoc. Journal entries:
//   "p1 y0 x0 Courier New 11: text"  a line drawn (b, i, s, u after the size for styles)
//   "NewPage"                        the next page begun
//   "EndDoc"                         the job handed over to the printer
//   "KillDoc"                        the job discarded (also when EndDoc's check withdraws it)
class RecordingPrinter : public Printer {
public:
    struct Line {
        int page;
        double x;
        double y;
        std::string text;
        std::string font;
        float size;
    };

    // `width` and `height` of the printable area in portrait (twips); landscape swaps them.
    explicit RecordingPrinter(std::vector<std::string>& journal, double width = 11520, double height = 15120);

    double CurrentX() const override { return x_; }
    void SetCurrentX(double twips) override { x_ = twips; }
    double CurrentY() const override { return y_; }
    void SetCurrentY(double twips) override { y_ = twips; }
    void PrintLine(std::string_view text) override;
    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;
    std::vector<std::string> Fonts() override { return fonts; }
    std::string FontName() const override { return fontName; }
    void SetFontName(const std::string& name) override { fontName = name; }
    float FontSize() const override { return fontSize; }
    void SetFontSize(float points) override { fontSize = points; }
    bool FontBold() const override { return bold; }
    void SetFontBold(bool on) override { bold = on; }
    bool FontItalic() const override { return italic; }
    void SetFontItalic(bool on) override { italic = on; }
    bool FontStrikethru() const override { return strikethru; }
    void SetFontStrikethru(bool on) override { strikethru = on; }
    bool FontUnderline() const override { return underline; }
    void SetFontUnderline(bool on) override { underline = on; }
    std::int16_t Orientation() const override { return orientation; }
    void SetOrientation(std::int16_t value) override;
    int Page() const override { return page_; }
    void NewPage() override;
    bool EndDoc(const std::function<bool()>& stillWanted = {}) override;
    void KillDoc() override;
    double ScaleWidth() override;
    double ScaleHeight() override;

    // The printer's fonts and settings, as a test sets them up.
    std::vector<std::string> fonts = {"Arial", "Courier New", "Times New Roman"};
    std::string fontName = "Arial";
    float fontSize = 10.0F;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    std::int16_t orientation = kPortrait;

    // Every line drawn, of every job.
    std::vector<Line> lines;
    // Jobs handed over to the printer.
    int handedOver = 0;
    // Called after each printed line (a test presses Cancel from here).
    std::function<void(const Line&)> onLine;
    // The n-th printed line (1-based, over the printer's life) throws PrinterError; 0: never.
    int failAtLine = 0;

    bool JobRunning() const { return started_; }

private:
    void Start();
    void Reset();

    std::vector<std::string>& journal_;
    double width_;
    double height_;
    double x_ = 0.0;
    double y_ = 0.0;
    int page_ = 1;
    bool started_ = false;
};

// Journal entries: "caption TEXT", "label TEXT", "show", "events", "close". A test presses
// Cancel by cancelling the token, from onEvents or from the printer's onLine.
class RecordingJobWait : public JobWait {
public:
    explicit RecordingJobWait(std::vector<std::string>& journal);

    void SetCaption(const std::string& caption) override;
    void SetLabel(const std::string& text) override;
    void Show() override;
    void Close() override;
    void ProcessEvents() override;
    CancelToken& Token() override { return token; }

    CancelToken token;

    bool shown = false;
    int eventRuns = 0;
    // Called from ProcessEvents with the number of the run (1-based).
    std::function<void(int)> onEvents;

private:
    std::vector<std::string>& journal_;
};

// Makes the print commands use `printer` for its lifetime.
class InstalledPrinter {
public:
    explicit InstalledPrinter(Printer& printer);
    ~InstalledPrinter();
    InstalledPrinter(const InstalledPrinter&) = delete;
    InstalledPrinter& operator=(const InstalledPrinter&) = delete;

private:
    Printer* previous_;
};

// The printed lines' texts, in order.
std::vector<std::string> Texts(const std::vector<RecordingPrinter::Line>& lines);

// A journal or a list of texts as a QStringList, from entry `from` on, for QCOMPARE.
QStringList Q(const std::vector<std::string>& texts, std::size_t from = 0);

} // namespace calverdon::test
