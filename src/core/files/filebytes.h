#pragma once
// Whole files read and copied as bytes: documents are 8-bit text shown as they are, and a
// copy must keep every byte. Failures throw std::runtime_error whose text names the file and
// gives the system's description ("...: Permission denied."; writing a copy, as SafeSave
// words it).

#include <cstddef>
#include <string>
#include <string_view>

namespace calverdon {

// "<path>: <the system's text for error>." A link met where it may not be is described as such.
std::string DescribeFileError(const std::string& path, int error);

// Throws std::runtime_error with DescribeFileError(path, error).
[[noreturn]] void ThrowFileError(const std::string& path, int error);

// The most the viewer shows: 16 MB and 500,000 lines. A larger document would take the
// text box minutes and gigabytes to hold; the largest case log (32767 cases of ten lines)
// stays within both.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxDocumentLines = 500'000;

// The whole content of the regular file at `path`, a document for the viewer. Throws std::runtime_error, without
// reading much past the limit, when it has more than kMaxDocumentBytes or more than
// kMaxDocumentLines lines (ended by LF, CR or CR LF, and an unended last one).
std::string ReadDocumentBytes(const std::string& path);

// The number of lines of a text: each ends at CR LF, LF or CR; a last line without an
// ending counts too.
std::size_t CountLines(std::string_view text);

// Copies the regular file at `source` to `target`, byte for byte, saving it through SafeSave:
// a failure leaves the target as it was, and copying a file onto itself keeps its content.
void CopyFileBytes(const std::string& source, const std::string& target);

} // namespace calverdon
