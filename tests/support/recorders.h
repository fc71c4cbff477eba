#pragma once
// Test stand-ins for the program's seams.

#include "app/messagebox.h"
#include "documents/frmComDialog.h"

#include <optional>
#include <string>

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

// Answers every Save As with a chosen name (nullopt: the user cancels); counts the questions.
class SaveAsAnswer : public SaveAsPrompt {
public:
    explicit SaveAsAnswer(std::optional<std::string> answer);
    ~SaveAsAnswer() override;
    SaveAsAnswer(const SaveAsAnswer&) = delete;
    SaveAsAnswer& operator=(const SaveAsAnswer&) = delete;

    std::optional<std::string> Ask(QWidget* parent) override;

    std::optional<std::string> answer;
    int asked = 0;

private:
    SaveAsPrompt* previous_ = nullptr;
};

} // namespace calverdon::test
