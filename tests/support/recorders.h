#pragma once
// Test stand-ins for the program's seams.

#include "app/messagebox.h"

#include <vector>

namespace calverdon::test {

// Records every message instead of showing it; installed for its lifetime.
class MessageRecorder : public MessagePresenter {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void Present(QWidget* parent, const Message& message) override;

    std::vector<Message> messages;

    // The last message's text, or empty when none was shown.
    std::string LastText() const;
    void Clear() { messages.clear(); }

private:
    MessagePresenter* previous_ = nullptr;
};

} // namespace calverdon::test
