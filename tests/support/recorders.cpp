/*
 * Each object puts itself into one of the program's seams on construction, keeps the handler it
 * replaced, and puts that one back on destruction. Objects of one kind that overlap must therefore
 * go in reverse order of creation, or a destroyed one would be installed again. Meanwhile the
 * program's questions are answered from public fields, which a test may change between calls.
 */
#include "support/recorders.h"

#include <utility>

namespace calverdon::test {

MessageRecorder::MessageRecorder()
    : previous_(SetMessagePresenter(this))
{
}

MessageRecorder::~MessageRecorder()
{
    SetMessagePresenter(previous_);
}

void MessageRecorder::Present(QWidget*, const Message& message)
{
    messages.push_back(message);
}

std::string MessageRecorder::LastText() const
{
    return messages.empty() ? std::string() : messages.back().text;
}

SaveAsAnswer::SaveAsAnswer(std::optional<std::string> chosen, std::size_t chosenType)
    : answer(std::move(chosen))
    , type(chosenType)
    , previous_(SetSaveAsPrompt(this))
{
}

SaveAsAnswer::~SaveAsAnswer()
{
    SetSaveAsPrompt(previous_);
}

std::optional<SaveAsChoice> SaveAsAnswer::Ask(QWidget*, SaveAsTypes types)
{
    // Counted and recorded before the answer is looked at, so a canceled question leaves its trace
    // too.
    ++asked;
    offered.clear();
    for (const SaveAsType& offer : types)
        offered.emplace_back(offer.description);
    if (!answer)
        return std::nullopt;
    return SaveAsChoice{*answer, type};
}

PrinterAnswer::PrinterAnswer(std::optional<PrinterChoice> chosen)
    : answer(std::move(chosen))
    , previous_(SetPrinterChooser(this))
{
}

PrinterAnswer::~PrinterAnswer()
{
    SetPrinterChooser(previous_);
    SetChosenPrinter(std::nullopt);
}

std::optional<PrinterChoice> PrinterAnswer::Choose(QWidget*, const PrinterChoice& current)
{
    shown.push_back(current);
    return answer;
}

} // namespace calverdon::test
