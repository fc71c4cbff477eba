#pragma once
// A message for the user: shown in a message box with one OK button.

#include <string>
#include <utility>

namespace calverdon {

enum class MessageIcon { Warning, Information };

struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Warning;

    bool operator==(const Message&) const = default;
};

inline Message WarningMessage(std::string text, std::string title)
{
    return {std::move(text), std::move(title), MessageIcon::Warning};
}

inline Message InformationMessage(std::string text, std::string title)
{
    return {std::move(text), std::move(title), MessageIcon::Information};
}

// The plain form in which a message box is copied to the clipboard (Ctrl+C).
std::string MessageCopyText(const Message& message);

} // namespace calverdon
