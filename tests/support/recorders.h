#pragma once
// Test stand-ins for the program's seams.

#include "ui/documents/frmComDialog.h"
#include "ui/kit/messagebox.h"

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

// Answers every Save As with a name typed and the file type chosen, by its index among the
// types offered (nullopt: the user cancels); counts the questions and keeps the types
// offered the last time, by their descriptions.
class SaveAsAnswer : public SaveAsPrompt {
public:
    explicit SaveAsAnswer(std::optional<std::string> answer, std::size_t type = 0);
    ~SaveAsAnswer() override;
    SaveAsAnswer(const SaveAsAnswer&) = delete;
    SaveAsAnswer& operator=(const SaveAsAnswer&) = delete;

    std::optional<SaveAsChoice> Ask(QWidget* parent, SaveAsTypes types) override;

    std::optional<std::string> answer;
    std::size_t type = 0;
    int asked = 0;
    std::vector<std::string> offered;

private:
    SaveAsPrompt* previous_ = nullptr;
};

} // namespace calverdon::test
