#pragma once
// Permission tests mean nothing to root, who may read and write any file. A test program that
// checks them calls this before anything else: run as root, it goes on as the user "nobody".

#include <functional>
#include <string>

#include <sys/types.h>

namespace calverdon::test {

// Drops root privileges for the rest of the process (group and user id 65534) and goes on in
// a working folder of its own that this user can reach (removed at exit), with TMPDIR unset
// when that user cannot write there and XDG_RUNTIME_DIR naming a folder of its own inside.
// Returns true when the process now runs without root's privileges, so that file permissions
// apply to it.
bool DropRootPrivileges();

// True when file permissions apply to this process.
bool PermissionsApply();

// A user number that no user of this system has, for files of "another user"; each call
// gives the next one.
uid_t UnusedUserId();

// Runs `action` as the user `user` (group the same number, no other groups) in a child
// process, as root alone can: another real user in the same test. Returns what it threw
// (the text of a std::exception), "" when it ended well.
std::string RunAs(uid_t user, const std::function<void()>& action);

} // namespace calverdon::test
