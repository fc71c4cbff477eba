#pragma once
// Files as tests make and read them: whole, as bytes; and the bytes a writer puts into a
// save buffer, kept in memory.

#include "core/files/savebuffer.h"

#include <functional>
#include <string>

namespace calverdon::test {

// The whole content of the file at `path`; empty when it cannot be read.
std::string Contents(const std::string& path);

// Creates or replaces the file at `path` with exactly `bytes`.
void WriteBytes(const std::string& path, const std::string& bytes);

// Writes `bytes` as the run's case log (Globals().CaseFilePath), taken by the run as a file
// it made: the log that Review Cases shows.
void WriteOwnCaseLog(const std::string& bytes);

// The bytes `write` puts into a buffer, as a saved file would hold them. The buffer hands
// them over in pieces of a few dozen bytes, so that a writer's lines cross pieces.
std::string Written(const std::function<void(SaveBuffer& out)>& write);

} // namespace calverdon::test
