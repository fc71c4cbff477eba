#include "core/program/documentfolders.h"

#include "core/files/filenames.h"
#include "core/program/buildsettings.h"
#include "core/program/globals.h"

#include <filesystem>

namespace calverdon {

std::vector<std::string> DocumentFolders(const std::string& programFolder)
{
    // Normalised by name only: the executable's folder comes without links, and
    // "/usr/share/calverdon/" reads better in a message than "/usr/bin/../share/calverdon/".
    const std::filesystem::path data = std::filesystem::path(programFolder) / DataFolderFromProgram;
    return {programFolder, ProgramFolderOf(data.lexically_normal().string())};
}

std::string FindDocument(const std::vector<std::string>& folders, std::string_view name)
{
    for (const std::string& folder : folders) {
        std::string path = folder + std::string(name);
        if (IsReadableDocument(path))
            return path;
    }
    return folders.empty() ? std::string(name) : folders.front() + std::string(name);
}

} // namespace calverdon
