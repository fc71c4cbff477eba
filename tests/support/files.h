#pragma once
// Files as tests make and read them: whole, as bytes.

#include <string>

namespace calverdon::test {

// The whole content of the file at `path`; empty when it cannot be read.
std::string Contents(const std::string& path);

// Creates or replaces the file at `path` with exactly `bytes`.
void WriteBytes(const std::string& path, const std::string& bytes);

// Writes `bytes` as the run's case log (Globals().CaseFilePath), taken by the run as a file
// it made: the log that Review Cases shows.
void WriteOwnCaseLog(const std::string& bytes);

} // namespace calverdon::test
