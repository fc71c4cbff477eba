#include "core/program/shutdown.h"

#include "core/files/filenames.h"
#include "core/files/safesave.h"
#include "core/format/numeric_entry.h"
#include "core/program/casefolder.h"

#include <filesystem>
#include <system_error>

namespace calverdon {

void DeleteCaseLogAtExit(const AppGlobals& g)
{
    // A plain existing file is an ordinary one, without the read-only, hidden and system
    // attributes: one test covers both conditions.
    if (TrimBlanks(g.CaseFilePath).empty() || g.CaseCount <= 0 || !IsPlainExistingFile(g.CaseFilePath)
        || !IsOwnCaseLog(g))
        return;
    std::error_code ignored;
    std::filesystem::remove(g.CaseFilePath, ignored);
}

void RemoveRunFilesAtExit()
{
    DeleteCaseLogAtExit();
    RemoveCaseFolderAtExit(Globals().SessionCaseFolder);
}

void RemoveRunFilesAtProcessExit()
{
    DropUnfinishedSaves();
    RemoveRunFilesAtExit();
}

} // namespace calverdon
