// A long schedule printed into a PDF file through the Detail window's Save As, the whole path
// the user waits for, beside a floor that draws the same lines straight onto a PDF painter;
// each on the platform of this process and on an X server. And Cancel pressed while the
// schedule of 1,000,000 rows prints.

#include "detailwindow.h"
#include "platforms.h"
#include "schedules.h"

#include "core/printing/gridprint.h"
#include "core/saveas/savetypes.h"
#include "core/schedule/schedule.h"
#include "ui/jobs/frmMessage.h"
#include "ui/kit/qtext.h"
#include "ui/printing/qtprinter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace calverdon::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kPrintRows = 100'000;

QString PdfPath(const char* name)
{
    return QDir::temp().filePath(QString("calverdon_bench_%1_%2.pdf").arg(::getpid()).arg(name));
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Save As in PDF from the shown Detail window, from the repaint after the dialog to the file
// in place: the wait window, the pages drawn, the file saved. Counter max_event_gap_ms.
void BM_PrintSchedule100k(benchmark::State& state)
{
    if (!RunsHere(state, "BM_PrintSchedule100k/xcb:1", {"max_event_gap_ms", "bytes"}))
        return;
    ShownDetail detail(kPrintRows);
    const QString pdf = PdfPath("print");
    EventGaps gaps;
    double longest = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        gaps.Start();
        detail.Window().repaint(); // the dialog has just covered it
        detail.Window().SaveViewToFile(pdf.toStdString(), SaveForm::Pdf);
        longest = std::max(longest, gaps.Stop());
        state.SetIterationTime(SecondsSince(start));
    }
    if (!detail.Messages().empty())
        state.SkipWithError(detail.Messages().back().c_str());
    state.counters["max_event_gap_ms"] = longest;
    state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
    QFile::remove(pdf);
}

// What the job drew, line by line: measured as the PDF printer measures, nothing drawn.
class LineRecorder : public Printer {
public:
    struct Line {
        int page;
        double x;
        double y;
        QFont font;
        QString text;
    };

    LineRecorder()
        : metrics_(QtPrinter::ToPdf(QString()))
    {
    }

    double CurrentX() const override { return x_; }
    void SetCurrentX(double twips) override { x_ = twips; }
    double CurrentY() const override { return y_; }
    void SetCurrentY(double twips) override { y_ = twips; }
    void PrintLine(std::string_view text) override
    {
        QFont font(Q(metrics_->FontName()));
        font.setPointSizeF(metrics_->FontSize());
        lines.push_back({page_, x_, y_, font, DocumentText(text)});
        x_ = 0.0;
        y_ += metrics_->TextHeight(text);
    }
    double TextWidth(std::string_view text) override { return metrics_->TextWidth(text); }
    double TextHeight(std::string_view text) override { return metrics_->TextHeight(text); }
    std::vector<std::string> Fonts() override { return metrics_->Fonts(); }
    std::string FontName() const override { return metrics_->FontName(); }
    void SetFontName(const std::string& name) override { metrics_->SetFontName(name); }
    float FontSize() const override { return metrics_->FontSize(); }
    void SetFontSize(float points) override { metrics_->SetFontSize(points); }
    bool FontBold() const override { return false; }
    void SetFontBold(bool) override {}
    bool FontItalic() const override { return false; }
    void SetFontItalic(bool) override {}
    bool FontStrikethru() const override { return false; }
    void SetFontStrikethru(bool) override {}
    bool FontUnderline() const override { return false; }
    void SetFontUnderline(bool) override {}
    std::int16_t Orientation() const override { return metrics_->Orientation(); }
    void SetOrientation(std::int16_t orientation) override { metrics_->SetOrientation(orientation); }
    int Page() const override { return page_; }
    void NewPage() override
    {
        ++page_;
        x_ = 0.0;
        y_ = 0.0;
    }
    bool EndDoc(const std::function<bool()>&) override { return true; }
    void KillDoc() override {}
    double ScaleWidth() override { return metrics_->ScaleWidth(); }
    double ScaleHeight() override { return metrics_->ScaleHeight(); }

    std::vector<Line> lines;

private:
    std::unique_ptr<QtPrinter> metrics_;
    double x_ = 0.0;
    double y_ = 0.0;
    int page_ = 1;
};

class NoWait : public JobWait {
public:
    void SetCaption(const std::string&) override {}
    void SetLabel(const std::string&) override {}
    void Show() override {}
    void Close() override {}
    void ProcessEvents() override {}
    CancelToken& Token() override { return token_; }

private:
    CancelToken token_;
};

// Floor: the job's lines, known beforehand, drawn at their places on pages of the same
// layout, one page after the other, with no wait window and no event run.
void BM_PrintSchedule100kFloor(benchmark::State& state)
{
    if (!RunsHere(state, "BM_PrintSchedule100kFloor/xcb:1", {"bytes"}))
        return;
    LineRecorder recorder;
    NoWait noWait;
    PrintGrid(RowsOf(kPrintRows), LongTerms(kPrintRows), recorder, noWait, NumberLocale{});
    QPrinter layout(QPrinter::HighResolution); // the PDF printer's pages
    layout.setOutputFormat(QPrinter::PdfFormat);
    layout.setPageOrientation(QPageLayout::Landscape);
    const double scale = layout.resolution() / 1440.0;
    const QString pdf = PdfPath("floor");

    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QPdfWriter writer(pdf);
        writer.setResolution(layout.resolution());
        writer.setPageLayout(layout.pageLayout());
        QPainter painter(&writer);
        int page = 1;
        QFont font;
        double ascent = 0.0;
        bool fontSet = false;
        for (const LineRecorder::Line& line : recorder.lines) {
            for (; page < line.page; ++page)
                writer.newPage();
            if (!fontSet || line.font != font) {
                font = line.font;
                fontSet = true;
                painter.setFont(font);
                ascent = QFontMetricsF(font, &writer).ascent();
            }
            painter.drawText(QPointF(line.x * scale, line.y * scale + ascent), line.text);
        }
        painter.end();
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["lines"] = static_cast<double>(recorder.lines.size());
    state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
    QFile::remove(pdf);
}

// The wait window of the print commands, pressing its Cancel button at one of its event
// runs and timing from the press to the end of the job.
class CancellingWait : public JobWait {
public:
    explicit CancellingWait(long long pressAtRun)
        : pressAtRun_(pressAtRun)
    {
    }
    void SetCaption(const std::string& caption) override { wait_.SetCaption(caption); }
    void SetLabel(const std::string& text) override { wait_.SetLabel(text); }
    void Show() override { wait_.Show(); }
    void Close() override { wait_.Close(); }
    CancelToken& Token() override { return wait_.Token(); }
    void ProcessEvents() override
    {
        if (++runs_ == pressAtRun_) {
            // The press waits in the event queue, as a user's does, for the job to let it run.
            QTimer::singleShot(0, [] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->objectName() == QLatin1String("frmMessage"))
                        window->findChild<QPushButton*>("cmdCancel")->click();
            });
            pressed_ = Clock::now();
        }
        wait_.ProcessEvents();
    }
    Clock::time_point Pressed() const { return pressed_; }

private:
    frmMessage wait_;
    long long pressAtRun_;
    long long runs_ = 0;
    Clock::time_point pressed_{};
};

constexpr long long kCancelRows = 1'000'000;

// Cancel pressed while the 1,000,000-row schedule prints: on its first page (argument 0), or
// at its last look before the hand-over, when all its pages are drawn and must be
// discarded (argument 1). Counter cancel_ms: from the press to the end of the job.
void BM_CancelPrint1M(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kCancelRows);
    const ScheduleTerms terms = LongTerms(kCancelRows);
    const QString pdf = PdfPath("cancel");
    auto printer = QtPrinter::ToPdf(pdf);
    // Runs: the wait window's own, one after every fifth row, and the last before the hand-over.
    const long long pressAt = state.range(0) == 0 ? 2 : 1 + kCancelRows / 5 + 1;
    double latency = 0.0;
    for (auto _ : state) {
        CancellingWait wait(pressAt);
        PrintGrid(rows, terms, *printer, wait, NumberLocale{});
        latency = std::chrono::duration<double, std::milli>(Clock::now() - wait.Pressed()).count();
        if (QFile::exists(pdf))
            state.SkipWithError("the cancelled job was written");
    }
    state.counters["cancel_ms"] = latency;
}

BENCHMARK(BM_PrintSchedule100k)->Apply(OnBothPlatforms)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintSchedule100kFloor)->Apply(OnBothPlatforms)->Unit(benchmark::kMillisecond)->Iterations(1);
// About half a minute for the late press: run once.
BENCHMARK(BM_CancelPrint1M)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1);

} // namespace
} // namespace calverdon::bench
