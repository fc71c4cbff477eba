#include "core/files/safesave.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calverdon {
namespace {

// The folder part of a path, "." when it has none.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a name stands for once the symbolic links at its end are followed (the folders
// on the way are the system's to follow). A dangling link gives the name it points to.
// Returns 0 or an error number.
int FollowLinks(const std::string& path, std::string& file)
{
    file = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat entry {};
        if (::lstat(file.c_str(), &entry) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(entry.st_mode))
            return 0;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) >= target.size())
            return ENAMETOOLONG;
        target.resize(static_cast<std::size_t>(length));
        file = target.starts_with('/') ? target : FolderOf(file) + "/" + target;
    }
    return ELOOP;
}

std::function<void()>& FlushWatch()
{
    static std::function<void()> watch;
    return watch;
}

// A name for the temporary file, hidden, in the folder of `file`: ".<name>.<six letters>".
// The target's name is shortened so that the whole stays within the system's limit.
std::string TemporaryNameFor(const std::string& file, std::mt19937& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = FolderOf(file);
    name.append("/.").append(NameOf(file), 0, 200).append(1, '.');
    for (int k = 0; k < 6; ++k)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The temporary files of the saves in progress. Never destroyed: exit() runs its handlers
// and the destructors of static objects in one order, and the handler that drops these files
// may come after this would have gone.
struct UnfinishedSaves {
    std::mutex lock;
    std::set<std::string> temporaries;
};

UnfinishedSaves& Unfinished()
{
    static auto* const saves = new UnfinishedSaves;
    return *saves;
}

void NoteUnfinished(const std::string& temporary)
{
    UnfinishedSaves& saves = Unfinished();
    const std::lock_guard<std::mutex> hold(saves.lock);
    saves.temporaries.insert(temporary);
}

void NoteFinished(const std::string& temporary) noexcept
{
    UnfinishedSaves& saves = Unfinished();
    const std::lock_guard<std::mutex> hold(saves.lock);
    saves.temporaries.erase(temporary);
}

} // namespace

void DropUnfinishedSaves() noexcept
{
    UnfinishedSaves& saves = Unfinished();
    const std::lock_guard<std::mutex> hold(saves.lock);
    for (const std::string& temporary : saves.temporaries)
        ::unlink(temporary.c_str());
    saves.temporaries.clear();
}

SafeSave::SafeSave(std::string target)
    : target_(std::move(target))
{
    if (target_.empty())
        Fail("Cannot create", ENOENT);
    if (const int error = FollowLinks(target_, file_); error != 0)
        Fail("Cannot create", error);

    struct stat existing {};
    const bool exists = ::stat(file_.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        Fail("Cannot create", errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            Fail("Cannot create", EISDIR);
        if (!S_ISREG(existing.st_mode))
            throw std::runtime_error(target_ + " is not an ordinary file.");
        // As when the file itself is opened for writing: a file this user may not change
        // is not replaced, even where the folder would allow it.
        if (::faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0)
            Fail("Cannot create", errno);
    }

    std::mt19937 random(std::random_device{}());
    const mode_t mode = exists ? (existing.st_mode & 0777) : 0666; // a new file: 0666 less the umask
    for (int attempt = 0; attempt < 100 && !fd_.IsOpen(); ++attempt) {
        temporary_ = TemporaryNameFor(file_, random);
        fd_ = FileDescriptor(
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode));
        if (!fd_.IsOpen() && errno != EEXIST)
            break;
    }
    if (!fd_.IsOpen()) {
        const int error = errno;
        temporary_.clear();
        Fail("Cannot create", error);
    }
    try {
        NoteUnfinished(temporary_);
    } catch (const std::exception&) {
        Discard(); // out of memory: no save that could be left behind
        throw;
    }
    if (exists) {
        // The owner where this user may give it (root replacing another user's file), then
        // the exact bits, which the umask may have narrowed at creation.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            && ::fchown(fd_.get(), existing.st_uid, existing.st_gid) != 0) {
            // Not allowed: the new file keeps this user as its owner.
        }
        if (::fchmod(fd_.get(), existing.st_mode & 0777) != 0) {
            const int error = errno;
            Discard();
            Fail("Cannot create", error);
        }
    }
}

SafeSave::~SafeSave()
{
    Discard();
}

void SafeSave::Discard() noexcept
{
    fd_ = FileDescriptor();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        NoteFinished(temporary_);
    }
    temporary_.clear();
}

void SafeSave::Write(std::string_view bytes)
{
    if (!fd_.IsOpen())
        Fail("Cannot write to", EBADF);
    if (const int error = WriteAll(fd_.get(), bytes); error != 0) {
        Discard();
        Fail("Cannot write to", error);
    }
}

namespace {

int FlushToDisk(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// FlushToDisk on a thread of its own, `meanwhile` called while it runs. Returns 0 or the
// error. Should `meanwhile` throw, the flush is waited for before the exception goes on, so
// that the file is not closed under it.
int FlushToDisk(int fd, const std::function<void()>& meanwhile)
{
    std::future<int> flushed;
    try {
        flushed = std::async(std::launch::async, [fd] { return FlushToDisk(fd); });
    } catch (const std::system_error&) {
        return FlushToDisk(fd); // no thread to be had: flushed here
    }
    do
        meanwhile();
    while (flushed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
    return flushed.get();
}

} // namespace

void SafeSave::Commit(const std::function<void()>& meanwhile)
{
    if (!fd_.IsOpen())
        Fail("Cannot finish writing", EBADF);
    if (FlushWatch())
        FlushWatch()();
    // The content must be on the disk before the name points to it, or a crash could leave
    // an empty file where the old one was.
    int error = meanwhile ? FlushToDisk(fd_.get(), meanwhile) : FlushToDisk(fd_.get());
    if (const int closed = fd_.Close(); error == 0)
        error = closed;
    if (error == 0 && ::rename(temporary_.c_str(), file_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        Fail("Cannot finish writing", error);
    }
    NoteFinished(temporary_);
    temporary_.clear();
    // The rename itself is made lasting by flushing the folder; the new file is in place
    // whatever this reports.
    const FileDescriptor folder(::open(FolderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        ::fsync(folder.get());
}

void SafeSave::Fail(const char* what, int error) const
{
    throw std::runtime_error(std::string(what) + " " + target_ + ": " + std::generic_category().message(error) + ".");
}

std::function<void()> WatchFlushes(std::function<void()> watch)
{
    std::swap(FlushWatch(), watch);
    return watch;
}

void SaveFileBytes(const std::string& path, std::string_view bytes)
{
    SafeSave file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace calverdon
