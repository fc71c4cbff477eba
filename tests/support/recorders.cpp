#include "support/recorders.h"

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

SaveAsAnswer::SaveAsAnswer(std::optional<std::string> chosen)
    : answer(std::move(chosen))
    , previous_(SetSaveAsPrompt(this))
{
}

SaveAsAnswer::~SaveAsAnswer()
{
    SetSaveAsPrompt(previous_);
}

std::optional<std::string> SaveAsAnswer::Ask(QWidget*)
{
    ++asked;
    return answer;
}

} // namespace calverdon::test
