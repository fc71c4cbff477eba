#pragma once
// Test stand-ins for the program's seams.

#include "ui/documents/frmComDialog.h"
#include "ui/kit/messagebox.h"
#include "ui/printing/printerchoice.h"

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

// Answers File > Printer... with a printer and paper chosen (nullopt: the user cancels),
// keeping the choice it was shown each time; installed for its lifetime, and the choice of
// the run is forgotten when it goes.
class PrinterAnswer : public PrinterChooser {
public:
    explicit PrinterAnswer(std::optional<PrinterChoice> answer);
    ~PrinterAnswer() override;
    PrinterAnswer(const PrinterAnswer&) = delete;
    PrinterAnswer& operator=(const PrinterAnswer&) = delete;

    std::optional<PrinterChoice> Choose(QWidget* parent, const PrinterChoice& current) override;

    std::optional<PrinterChoice> answer;
    std::vector<PrinterChoice> shown;

private:
    PrinterChooser* previous_ = nullptr;
};

} // namespace calverdon::test
