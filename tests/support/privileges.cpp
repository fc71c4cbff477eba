#include "support/privileges.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

uid_t UnusedUserId()
{
    static uid_t next = 40001;
    while (::getpwuid(next) != nullptr || ::getgrgid(next) != nullptr)
        ++next;
    return next++;
}

std::string RunAs(uid_t user, const std::function<void()>& action)
{
    int told[2];
    if (::pipe(told) != 0)
        return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        ::close(told[0]);
        std::string failure;
        try {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0
                || ::setresuid(user, user, user) != 0)
                failure = "the child cannot become user " + std::to_string(user);
            else
                action();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        for (std::size_t done = 0; done < failure.size();) {
            const ssize_t written = ::write(told[1], failure.data() + done, failure.size() - done);
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(told[1]);
    std::string failure;
    char piece[512];
    for (ssize_t got; (got = ::read(told[0], piece, sizeof piece)) != 0;) {
        if (got > 0)
            failure.append(piece, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(told[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process as user " + std::to_string(user) + " did not end normally";
    return failure;
}

} // namespace calverdon::test
