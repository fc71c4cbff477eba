#pragma once
// Turning the program's texts and the bytes of its documents into Qt text.

#include <QString>

#include <string>
#include <string_view>

namespace calverdon {

// The program's own texts (messages, formats, settings) are UTF-8.
QString Q(std::string_view text);

// Documents are 8-bit text: valid UTF-8 is read as such, anything else byte by byte as
// Latin-1, so every byte shows as a character and none is lost.
QString DocumentText(std::string_view bytes);

// A file's path, in the bytes the system names it by, as Qt text, and back.
QString PathText(const std::string& path);
std::string PathBytes(const QString& path);

} // namespace calverdon
