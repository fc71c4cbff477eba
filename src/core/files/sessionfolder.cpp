#include "core/files/sessionfolder.h"

#include "core/files/filebytes.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace calverdon {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The name without trailing "/" (the root stays "/"), so that a link at the name is looked
// at itself, not followed.
std::string WithoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// An absolute folder name without trailing "/"; empty for a relative one, which would depend
// on the folder the program was started from.
std::string AbsoluteFolder(const std::string& folder)
{
    return folder.starts_with('/') ? WithoutTrailingSlashes(folder) : std::string();
}

std::string Join(const std::string& folder, const char* name)
{
    return folder == "/" ? folder + name : folder + "/" + name;
}

// A folder only this user may enter: owned by the effective user, mode exactly 0700.
bool IsPrivate(const struct stat& entry)
{
    return S_ISDIR(entry.st_mode) && entry.st_uid == ::geteuid() && (entry.st_mode & 07777) == 0700;
}

} // namespace

SessionFolders SessionFoldersFromEnvironment()
{
    return {Environment("XDG_RUNTIME_DIR"), Environment("TMPDIR")};
}

void MakePrivateFolder(const std::string& name)
{
    const std::string folder = WithoutTrailingSlashes(name);
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The mask of the process may have taken bits away; the folder must be usable.
        if (::chmod(folder.c_str(), 0700) != 0)
            throw std::runtime_error(DescribeFileError(folder, errno));
        return;
    }
    if (errno != EEXIST)
        throw std::runtime_error(DescribeFileError(folder, errno));
    struct stat entry {};
    if (::lstat(folder.c_str(), &entry) != 0)
        throw std::runtime_error(DescribeFileError(folder, errno));
    if (!IsPrivate(entry))
        throw std::runtime_error(folder + " is not a private folder of this user.");
}

std::string MakeSessionFolder(const SessionFolders& session)
{
    // The session's runtime folder counts only when it is what it claims to be: the user's
    // own, closed to everyone else. A link to such a folder is as good as the folder.
    const std::string runtime = AbsoluteFolder(session.RuntimeDir);
    struct stat entry {};
    if (!runtime.empty() && ::stat(runtime.c_str(), &entry) == 0 && IsPrivate(entry)) {
        const std::string folder = Join(runtime, "calverdon");
        try {
            MakePrivateFolder(folder);
            return folder + "/";
        } catch (const std::runtime_error&) {
            // Something else holds the name: a folder of the run's own is made instead.
        }
    }

    std::vector<std::string> bases;
    if (const std::string temp = AbsoluteFolder(session.TempDir); !temp.empty())
        bases.push_back(temp);
    bases.emplace_back("/tmp");
    for (const std::string& base : bases) {
        std::string name = Join(base, "calverdon-XXXXXX");
        if (::mkdtemp(name.data()) == nullptr)
            continue;
        if (::chmod(name.c_str(), 0700) == 0)
            return name + "/";
        ::rmdir(name.c_str());
    }
    return {};
}

} // namespace calverdon
