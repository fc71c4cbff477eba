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

} // namespace calverdon::test
