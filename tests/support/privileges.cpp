#include "support/privileges.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calverdon::test {
namespace {

// A plain array: the folder is removed at exit, after objects with destructors may be gone.
char ownFolder[4096];

void RemoveOwnFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ownFolder, ignored);
}

bool Reachable(const char* folder)
{
    return folder != nullptr && *folder != '\0' && ::access(folder, W_OK | X_OK) == 0;
}

// The checkout, and with it the test's working folder, may lie where only root can go (a
// clone in /root), and so may the temporary folder root uses. The test goes on in a folder
// of its own in a temporary folder it can reach.
bool MoveToOwnFolder()
{
    if (!Reachable(std::getenv("TMPDIR")))
        ::unsetenv("TMPDIR");
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/calverdon-test-XXXXXX";
    if (pattern.size() >= sizeof ownFolder || ::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0)
        return false;
    pattern.copy(ownFolder, pattern.size());
    std::atexit(RemoveOwnFolder);
    // Qt's runtime folder must be this user's own, or Qt makes one in /tmp and leaves it.
    const std::string runtime = pattern + "/runtime";
    if (::mkdir(runtime.c_str(), 0700) != 0 || ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0)
        return false;
    return true;
}

} // namespace

bool DropRootPrivileges()
{
    if (::geteuid() != 0)
        return true;
    const gid_t group = 65534;
    const uid_t user = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
        return false;
    return ::geteuid() != 0 && MoveToOwnFolder();
}

bool PermissionsApply()
{
    return ::geteuid() != 0;
}

} // namespace calverdon::test
