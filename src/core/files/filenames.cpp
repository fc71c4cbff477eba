/*
 * Answers questions about directory entries from one status call each, without opening the file; a
 * system error from that call becomes false or the default identity, not an exception.
 */
#include "core/files/filenames.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace calverdon {
namespace {

namespace fs = std::filesystem;

bool HasWildcard(std::string_view path)
{
    return path.find_first_of("*?") != std::string_view::npos;
}

} // namespace

FileIdentity IdentityOf(std::string_view path)
{
    struct stat entry {};
    // The copy supplies the terminating null that a string_view need not have.
    if (::lstat(std::string(path).c_str(), &entry) != 0)
        return {};
    return IdentityOf(entry);
}

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool IsNewFileName(std::string_view path)
{
    if (path.empty() || HasWildcard(path))
        return false;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(fs::path(path), error);
    // Only a definite "no such entry" makes a name new; an unreadable folder does not.
    return status.type() == fs::file_type::not_found;
}

bool IsReadableDocument(std::string_view path)
{
    if (path.empty())
        return false;
    std::error_code error;
    // Links are followed here; a dangling one gives not_found and a failed look gives none, so
    // both compare unequal to regular.
    return fs::status(fs::path(path), error).type() == fs::file_type::regular;
}

bool IsPlainExistingFile(std::string_view path)
{
    if (path.empty() || HasWildcard(path))
        return false;
    const fs::path name(path);
    std::error_code error;
    // A link is reported as a link, so it fails the regular test even when it leads to a regular
    // file.
    const fs::file_status status = fs::symlink_status(name, error);
    // Mode 0644 passes and 0444 fails.
    return !error && status.type() == fs::file_type::regular && !name.filename().string().starts_with('.')
        && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

} // namespace calverdon
