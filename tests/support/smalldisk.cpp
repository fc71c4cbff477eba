/*
 * Mounts a size-limited tmpfs on a fresh folder and fills it on request, so that writes there run
 * out of space. The constructor never throws a failure of its own system calls: it leaves the
 * reason in why_, and the destructor reads folder_ and why_ to tell how much there is to undo.
 * FillUpTo and Free share one filler file.
 */
#include "support/smalldisk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace calverdon::test {
namespace {

std::string Filler(const std::string& folder)
{
    return folder + "/filler";
}

} // namespace

SmallDisk::SmallDisk(std::size_t bytes)
{
    if (::geteuid() != 0) {
        why_ = "only root can make a small disk";
        return;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp")
        + "/calverdon-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        why_ = std::string("no folder for the disk: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    // The mount is seen by this process alone and goes away with it.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    // The order matters: a namespace of its own first, then every mount in it made private, and
    // only then the tmpfs, which would otherwise spread to the namespace it was copied from.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    if (folder_.empty())
        return;
    // An empty why_ means the mount succeeded; after a failed mount only the folder is left to
    // remove.
    if (why_.empty())
        ::umount2(folder_.c_str(), MNT_DETACH);
    ::rmdir(folder_.c_str());
}

void SmallDisk::FillUpTo(std::size_t left)
{
    const int fd = ::open(Filler(folder_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string block(512, 'f');
    for (;;) {
        struct statvfs disk {};
        // Measured before each block, so nothing is written when the space is already down to
        // `left`.
        if (::fstatvfs(fd, &disk) != 0 || disk.f_bavail * disk.f_bsize <= left)
            break;
        if (::write(fd, block.data(), block.size()) <= 0)
            break;
    }
    ::close(fd);
}

void SmallDisk::Free()
{
    ::unlink(Filler(folder_).c_str());
}

} // namespace calverdon::test
