#pragma once
// Files as tests make and read them: whole, as bytes; the bytes a writer puts into a save
// buffer, kept in memory; the entries of a folder; and a file saved as each kind of file the
// program saves.

#include "core/files/savebuffer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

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

// Every entry of the folder, hidden ones included (a temporary file left behind shows), by
// name.
QStringList FolderEntries(const QString& folder);
QStringList FolderEntries(const std::string& folder);

// The kinds of file the program saves, each through the writer the program uses for it.
inline constexpr const char* kSaveTypes[] = {"report", "CSV file", "PDF file", "PNG picture", "copy of a document"};

// Saves a file of `type` (one of kSaveTypes) at `path`: the report, CSV file or PDF pages of
// a schedule of `periods` rows, a picture, or the copy of a document of as many lines as
// that report. Returns the description of the failure, "" when the file is saved.
std::string SaveAs(const std::string& type, const std::string& path, int periods = 12);

// While it lives, the session's runtime folder (XDG_RUNTIME_DIR) is a new private folder of
// its own, so that a test sees what a save keeps there and what it leaves.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Everything in it, in the folders below it too, as paths relative to it.
    std::vector<std::string> Entries() const;

private:
    std::string path_;
    std::string saved_;
    bool wasSet_ = false;
};

} // namespace calverdon::test
