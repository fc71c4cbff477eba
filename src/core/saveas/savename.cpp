/*
 * Tests a chosen path against the file system and repeats the dialog until a path passes or the
 * user cancels. SettleSaveAs completes each choice's extension, passes it to CheckSaveName and
 * turns the answer into a return, a question or a refusal.
 */
#include "core/saveas/savename.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace calverdon {
namespace {

namespace fs = std::filesystem;

} // namespace

SaveNameCheck CheckSaveName(const std::string& path)
{
    const fs::path name(path);
    std::error_code error;
    // A bare name such as plan.txt has no parent path; "." stands in, as an empty path would count
    // as a missing folder.
    const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        return SaveNameCheck::FolderMissing;
    // Links are followed, so a link whose target is gone counts as New.
    const fs::file_status status = fs::status(name, error);
    if (status.type() == fs::file_type::not_found)
        return SaveNameCheck::New;
    if (status.type() == fs::file_type::directory)
        return SaveNameCheck::Existing; // what the save then says of it is its own message
    // Read-only as everywhere in the program (no owner write permission), or for this user.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none || ::access(path.c_str(), W_OK) != 0)
        return SaveNameCheck::ReadOnly;
    return SaveNameCheck::Existing;
}

std::optional<SaveAsChoice> SettleSaveAs(SaveAsRounds& rounds, SaveAsTypes types)
{
    std::optional<SaveAsChoice> chosen;
    for (;;) {
        // Show may read the previous choice through the pointer, since `chosen` is overwritten
        // only after it returns.
        chosen = rounds.Show(chosen ? &*chosen : nullptr);
        if (!chosen)
            return std::nullopt;
        if (chosen->type < types.size())
            chosen->path = WithDefaultExtension(chosen->path, types[chosen->type].extension);
        switch (const SaveNameCheck check = CheckSaveName(chosen->path)) {
        case SaveNameCheck::New:
            return chosen;
        case SaveNameCheck::Existing:
            if (rounds.ConfirmReplace(chosen->path))
                return chosen;
            break;
        default:
            rounds.Refuse(chosen->path, check);
            break;
        }
    }
}

} // namespace calverdon
