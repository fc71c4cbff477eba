/*
 * Imitates a printer and its wait window by keeping state in memory and appending to journals that
 * the caller owns and must keep alive. The first line or new page starts a job; EndDoc or KillDoc
 * finishes it, and both go through Reset. Callbacks run in the middle of a job, which lets a test
 * step in at a chosen line or event run.
 */
#include "support/printing/recording_printer.h"

#include "core/format/formats.h"
#include "ui/printing/qtprinter.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace calverdon::test {
RecordingPrinter::RecordingPrinter(std::vector<std::string>& journal, double width, double height)
    : journal_(journal)
    , width_(width)
    , height_(height)
{
}

void RecordingPrinter::Start()
{
    // Does nothing within a running job, so PrintLine and NewPage can both call it without losing
    // the page number.
    if (!started_) {
        started_ = true;
        page_ = 1;
    }
}

void RecordingPrinter::Reset()
{
    // Only the job's page and position go back to their start; fonts, orientation, recorded lines
    // and the count of jobs remain for the next job.
    started_ = false;
    page_ = 1;
    x_ = 0.0;
    y_ = 0.0;
}

void RecordingPrinter::PrintLine(std::string_view text)
{
    // Tested before anything is recorded: with failAtLine 3 it throws when two lines exist. The
    // failed line is not added, so another attempt throws again.
    if (failAtLine > 0 && static_cast<int>(lines.size()) + 1 == failAtLine)
        throw PrinterError("The printer is out of paper.");
    Start();
    std::ostringstream entry;
    entry << 'p' << page_ << " y" << y_ << " x" << x_ << ' ' << fontName << ' ' << fontSize;
    for (const auto& [on, mark] : {std::pair{bold, " b"}, {italic, " i"}, {strikethru, " s"}, {underline, " u"}})
        if (on)
            entry << mark;
    entry << ": " << text;
    journal_.push_back(entry.str());
    lines.push_back({page_, x_, y_, std::string(text), fontName, fontSize});
    // Moves to the start of the next line, as a line at 10 points adds 200 twips to y. A caller
    // that wants another x must set it before each line.
    x_ = 0.0;
    y_ += TextHeight(text);
    // Called last, so the callback finds the line, the journal and the position already up to
    // date.
    if (onLine)
        onLine(lines.back());
}

double RecordingPrinter::TextWidth(std::string_view text)
{
    return static_cast<double>(TextLength(text)) * 12.0 * fontSize;
}

double RecordingPrinter::TextHeight(std::string_view)
{
    return 20.0 * fontSize;
}

void RecordingPrinter::SetOrientation(std::int16_t value)
{
    if (value != kPortrait && value != kLandscape)
        throw std::invalid_argument("bad orientation");
    orientation = value;
}

void RecordingPrinter::NewPage()
{
    Start();
    journal_.push_back("NewPage");
    ++page_;
    x_ = 0.0;
    y_ = 0.0;
}

bool RecordingPrinter::EndDoc(const std::function<bool()>& stillWanted)
{
    // Without a running job this succeeds without asking stillWanted or writing to the journal.
    if (!started_)
        return true;
    // Asked just before the hand-over, the last moment at which the job can still be withdrawn;
    // handedOver then stays unchanged.
    if (stillWanted && !stillWanted()) {
        journal_.push_back("KillDoc");
        Reset();
        return false;
    }
    journal_.push_back("EndDoc");
    ++handedOver;
    Reset();
    return true;
}

void RecordingPrinter::KillDoc()
{
    // Only a running job leaves a journal entry, so a call after EndDoc adds none.
    if (started_)
        journal_.push_back("KillDoc");
    Reset();
}

double RecordingPrinter::ScaleWidth()
{
    // With the default size, landscape gives a width of 15120 and a height of 11520.
    return orientation == kLandscape ? height_ : width_;
}

double RecordingPrinter::ScaleHeight()
{
    return orientation == kLandscape ? width_ : height_;
}

RecordingJobWait::RecordingJobWait(std::vector<std::string>& journal)
    : journal_(journal)
{
}

void RecordingJobWait::SetCaption(const std::string& caption)
{
    journal_.push_back("caption " + caption);
}

void RecordingJobWait::SetLabel(const std::string& text)
{
    journal_.push_back("label " + text);
}

void RecordingJobWait::Show()
{
    shown = true;
    journal_.push_back("show");
}

void RecordingJobWait::Close()
{
    shown = false;
    journal_.push_back("close");
}

void RecordingJobWait::ProcessEvents()
{
    ++eventRuns;
    journal_.push_back("events");
    if (onEvents)
        onEvents(eventRuns);
}

// SetPrinter hands back the printer it replaces, which the destructor installs again, so nested
// objects must end in reverse order. The printer has to outlive this object.
InstalledPrinter::InstalledPrinter(Printer& printer)
    : previous_(SetPrinter(&printer))
{
}

InstalledPrinter::~InstalledPrinter()
{
    SetPrinter(previous_);
}

std::vector<std::string> Texts(const std::vector<RecordingPrinter::Line>& lines)
{
    std::vector<std::string> texts;
    for (const auto& line : lines)
        texts.push_back(line.text);
    return texts;
}

QStringList Q(const std::vector<std::string>& texts, std::size_t from)
{
    QStringList out;
    // A start beyond the end gives an empty list.
    for (std::size_t k = from; k < texts.size(); ++k)
        out << QString::fromStdString(texts[k]);
    return out;
}

} // namespace calverdon::test
