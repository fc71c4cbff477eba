/*
 * Lays out a message as plain text, its title, text and button divided by dashed rules.
 */
#include "core/program/message.h"

namespace calverdon {

std::string MessageCopyText(const Message& message)
{
    const std::string rule(27, '-');
    return rule + "\n" + message.title + "\n" + rule + "\n" + message.text + "\n" + rule + "\nOK\n" + rule + "\n";
}

} // namespace calverdon
