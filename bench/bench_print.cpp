// Printing a long schedule on a PDF printer through the real print path with its wait
// window, beside a floor that draws the same lines straight onto a PDF painter.

#include "core/printing/gridprint.h"
#include "core/schedule/schedule.h"
#include "ui/jobs/frmMessage.h"
#include "ui/kit/qtext.h"
#include "ui/printing/qtprinter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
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
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace calverdon;

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kPrintRows = 100'000;

ScheduleTerms PrintTerms()
{
    return ReadBackTerms(100000, 0, -0.05, static_cast<double>(kPrintRows), 12, 0.001, false, NumberLocale{});
}

const ScheduleRows& PrintRows()
{
    static const ScheduleRows rows = [] {
        ScheduleRows built;
        ScheduleTerms terms = PrintTerms();
        BuildScheduleRows(terms, kPrintRows, NumberLocale{}, built);
        return built;
    }();
    return rows;
}

QString PdfPath(const char* name)
{
    return QDir::temp().filePath(QString("calverdon_bench_%1_%2.pdf").arg(::getpid()).arg(name));
}

// The wait window of the print commands, timing the stretches between its event runs.
class TimedWait : public JobWait {
public:
    void SetCaption(const std::string& caption) override { wait_.SetCaption(caption); }
    void SetLabel(const std::string& text) override { wait_.SetLabel(text); }
    void Show() override { wait_.Show(); }
    void Close() override { wait_.Close(); }
    CancelToken& Token() override { return wait_.Token(); }
    void ProcessEvents() override
    {
        Mark();
        wait_.ProcessEvents();
        last_ = Clock::now();
    }
    void Start() { last_ = Clock::now(); }
    void Mark() { longest_ = std::max(longest_, Clock::now() - last_); }
    double LongestMilliseconds() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

private:
    frmMessage wait_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

void BM_PrintSchedule100k(benchmark::State& state)
{
    const ScheduleRows& rows = PrintRows();
    const ScheduleTerms terms = PrintTerms();
    const QString pdf = PdfPath("print");
    auto printer = QtPrinter::ToPdf(pdf);
    double longest = 0.0;
    for (auto _ : state) {
        TimedWait wait;
        wait.Start();
        if (PrintGrid(rows, terms, *printer, wait, NumberLocale{})) {
            state.SkipWithError("the schedule did not print");
            break;
        }
        wait.Mark(); // the stretch from the last event run to the end of the job
        longest = std::max(longest, wait.LongestMilliseconds());
    }
    QFile::remove(pdf);
    state.counters["max_event_gap_ms"] = longest;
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
    LineRecorder recorder;
    NoWait noWait;
    PrintGrid(PrintRows(), PrintTerms(), recorder, noWait, NumberLocale{});
    QPrinter layout(QPrinter::HighResolution); // the PDF printer's pages
    layout.setOutputFormat(QPrinter::PdfFormat);
    layout.setPageOrientation(QPageLayout::Landscape);
    const double scale = layout.resolution() / 1440.0;
    const QString pdf = PdfPath("floor");

    for (auto _ : state) {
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
    }
    QFile::remove(pdf);
    state.counters["lines"] = static_cast<double>(recorder.lines.size());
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
    static const ScheduleRows rows = [] {
        ScheduleRows built;
        ScheduleTerms terms = PrintTerms();
        BuildScheduleRows(terms, kCancelRows, NumberLocale{}, built);
        return built;
    }();
    const ScheduleTerms terms = PrintTerms();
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

} // namespace

BENCHMARK(BM_PrintSchedule100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintSchedule100kFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
// About half a minute for the late press: run once.
BENCHMARK(BM_CancelPrint1M)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1);
