#include "support/privileges.h"

#include <grp.h>
#include <unistd.h>

namespace calverdon::test {

bool DropRootPrivileges()
{
    if (::geteuid() != 0)
        return true;
    const gid_t group = 65534;
    const uid_t user = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
        return false;
    return ::geteuid() != 0;
}

bool PermissionsApply()
{
    return ::geteuid() != 0;
}

} // namespace calverdon::test
