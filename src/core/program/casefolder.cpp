/*
 * Picks the case log's folder, falling back to the program folder when no session folder could be
 * made.
 */
#include "core/program/casefolder.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace calverdon {

bool IsWritableFolder(const std::string& folder)
{
    // Creating a file needs both write and search permission on the folder; AT_EACCESS tests the
    // effective user, not the real one.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

CaseFolder ChooseCaseFolder(const std::string& programFolder, const SessionFolders& session, bool installed)
{
    if (!installed && IsWritableFolder(programFolder))
        return {programFolder, false};
    if (std::string folder = MakeSessionFolder(session); !folder.empty())
        return {std::move(folder), true};
    return {programFolder, false};
}

void RemoveCaseFolderAtExit(const std::string& folder)
{
    if (!folder.empty())
        ::rmdir(folder.c_str());
}

} // namespace calverdon
