#include "core/files/safesave.h"

#include "core/files/filenames.h"

#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace calverdon {
namespace {

std::function<void()>& FlushWatch()
{
    static std::function<void()> watch;
    return watch;
}

int OpenUnnamedFile(int folder, mode_t mode)
{
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

OpenUnnamedCall& OpenUnnamed()
{
    static OpenUnnamedCall call = OpenUnnamedFile;
    return call;
}

std::string ProcPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file gets its name through its entry in /proc, which a system without /proc
// mounted lacks: such a file could be written but never named.
bool CanBeNamed(int fd)
{
    struct stat opened {};
    struct stat seen {};
    return ::fstat(fd, &opened) == 0 && ::stat(ProcPath(fd).c_str(), &seen) == 0
        && IdentityOf(opened) == IdentityOf(seen);
}

// Gives `make` hidden names beside `name` (".<name>.<six letters>", the name shortened to
// stay within the system's limit) until it takes one that was free. Returns that name, or
// an empty one with errno set.
std::string TakeHiddenName(const std::string& name, const std::function<bool(const std::string&)>& make)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string hidden(1, '.');
        hidden.append(name, 0, 200).append(1, '.');
        for (int k = 0; k < 6; ++k)
            hidden += kLetters[random() % (sizeof kLetters - 1)];
        if (make(hidden))
            return hidden;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// The extended attributes of the old file, its access control list among them, go to the
// new one. They are set after the permission bits, since setting the bits rewrites the
// list's mask and setting the list sets the bits. What the new file cannot take (attributes
// of a security module that this user may not set) is left out: the content matters more.
void CopyAttributes(const SaveTarget& file, int to)
{
    // A descriptor opened with O_PATH gives no attributes itself; its entry in /proc does.
    std::string from = ProcPath(file.Entry.get());
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size < 0 && errno == ENOENT) {
        from = file.Shown;
        size = ::listxattr(from.c_str(), nullptr, 0);
    }
    if (size <= 0)
        return;
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::listxattr(from.c_str(), names.data(), names.size());
    if (size <= 0)
        return;
    names.resize(static_cast<std::size_t>(size));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        std::string value(static_cast<std::size_t>(length), '\0');
        length = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (length >= 0)
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(length), 0);
    }
}

// The saves in progress. Never destroyed: exit() runs its handlers and the destructors of
// static objects in one order, and the handler that drops these saves may come after this
// would have gone.
struct UnfinishedSaves {
    std::mutex lock;
    std::set<SafeSave*> saves;
};

UnfinishedSaves& Unfinished()
{
    static auto* const unfinished = new UnfinishedSaves;
    return *unfinished;
}

} // namespace

void DropUnfinishedSaves() noexcept
{
    UnfinishedSaves& unfinished = Unfinished();
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    for (SafeSave* save : unfinished.saves)
        save->Discard();
}

SafeSave::SafeSave(std::string target)
    : target_(std::move(target))
    , file_(FindSaveTarget(target_))
{
    if (file_.Exists) {
        // As when the file itself is opened for writing: a file this user may not change
        // is not replaced, even where the folder would allow it.
        if (::faccessat(file_.Folder.get(), file_.Name.c_str(), W_OK, AT_EACCESS) != 0)
            Fail("Cannot create", errno);
    }
    if (file_.Exists && MustWriteInPlace())
        OpenInPlace();
    else
        OpenNewFile();
    try {
        UnfinishedSaves& unfinished = Unfinished();
        const std::lock_guard<std::mutex> hold(unfinished.lock);
        unfinished.saves.insert(this);
    } catch (const std::exception&) {
        Discard(); // out of memory: no save that could be left behind
        throw;
    }
}

SafeSave::~SafeSave()
{
    UnfinishedSaves& unfinished = Unfinished();
    {
        const std::lock_guard<std::mutex> hold(unfinished.lock);
        unfinished.saves.erase(this);
    }
    Discard();
}

bool SafeSave::MustWriteInPlace() const
{
    const struct stat& old = file_.Existing;
    // In a shared folder, the other names could be another user's links to any file
    // (a system file of root's): there the name alone is replaced.
    if (old.st_nlink > 1 && !IsSharedFolder(file_.FolderStatus.st_mode))
        return true;
    if (::faccessat(file_.Folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM;
    // In a sticky folder the name of another user's file is its owner's and the folder
    // owner's to change.
    const uid_t user = ::geteuid();
    return (file_.FolderStatus.st_mode & S_ISVTX) != 0 && old.st_uid != user && file_.FolderStatus.st_uid != user
        && user != 0;
}

void SafeSave::OpenInPlace()
{
    fd_ = FileDescriptor(
        ::openat(file_.Folder.get(), file_.Name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd_.IsOpen())
        Fail("Cannot create", errno);
    struct stat opened {};
    if (::fstat(fd_.get(), &opened) != 0)
        Fail("Cannot create", errno);
    if (IdentityOf(opened) != IdentityOf(file_.Existing))
        throw std::runtime_error(target_ + " changed while it was being saved.");
    backup_ = std::make_unique<BackupCopy>();
    if (const int error = backup_->Start(fd_.get(), file_.Existing.st_size, NameOf(file_.Shown)); error != 0)
        Fail("Cannot keep the old content of", error);
}

void SafeSave::OpenNewFile()
{
    const struct stat& old = file_.Existing;
    const int folder = file_.Folder.get();
    const mode_t mode = file_.Exists ? (old.st_mode & 0777) : 0666; // a new file: 0666 less the umask
    fd_ = FileDescriptor(OpenUnnamed()(folder, mode));
    int error = fd_.IsOpen() ? 0 : errno;
    if (fd_.IsOpen() && !CanBeNamed(fd_.get())) {
        fd_ = FileDescriptor();
        error = EOPNOTSUPP;
    }
    // File systems without unnamed files (and kernels before them) get a named one.
    if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
        temporary_ = TakeHiddenName(file_.Name, [&](const std::string& name) {
            fd_ = FileDescriptor(
                ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode));
            return fd_.IsOpen();
        });
        error = fd_.IsOpen() ? 0 : errno;
    }
    if (error != 0) {
        // The folder refuses a new file: it is the folder that the message names.
        throw std::runtime_error("Cannot create a file in " + FolderOf(file_.Shown) + ": "
                                 + std::generic_category().message(error) + ".");
    }
    if (file_.Exists) {
        // The owner where this user may give it (root replacing another user's file), then
        // the exact bits, which the umask may have narrowed at creation.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            && ::fchown(fd_.get(), old.st_uid, old.st_gid) != 0) {
            // Not allowed: the new file keeps this user as its owner.
        }
        if (::fchmod(fd_.get(), old.st_mode & 0777) != 0) {
            error = errno;
            Discard();
            Fail("Cannot create", error);
        }
        CopyAttributes(file_, fd_.get());
    }
}

void SafeSave::Discard() noexcept
{
    if (backup_ && fd_.IsOpen() && backup_->PutBack() != 0)
        KeepBackup();
    backup_.reset();
    fd_ = FileDescriptor();
    if (!temporary_.empty())
        ::unlinkat(file_.Folder.get(), temporary_.c_str(), 0);
    temporary_.clear();
}

void SafeSave::Write(std::string_view bytes)
{
    if (!fd_.IsOpen())
        Fail("Cannot write to", EBADF);
    // In place, the old bytes about to be written over are kept first.
    if (backup_) {
        if (const int error = backup_->KeepUpTo(written_ + static_cast<off_t>(bytes.size())); error != 0) {
            Discard();
            Fail("Cannot keep the old content of", error);
        }
    }
    if (const int error = WriteAll(fd_.get(), bytes); error != 0) {
        Discard();
        Fail("Cannot write to", error);
    }
    written_ += static_cast<off_t>(bytes.size());
}

namespace {

int FlushToDisk(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Runs `task` on a thread of its own, calling `meanwhile` at once and then every 10 ms until
// it is done, and returns what it returns (0 or an error); without `meanwhile`, runs it here.
// Should `meanwhile` throw, the task is waited for before the exception goes on, so that
// what it works on stays while it runs.
int WhileRunning(const std::function<int()>& task, const std::function<void()>& meanwhile)
{
    if (!meanwhile)
        return task();
    std::future<int> done;
    try {
        done = std::async(std::launch::async, task);
    } catch (const std::system_error&) {
        return task(); // no thread to be had: done here
    }
    try {
        do
            meanwhile();
        while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
    } catch (...) {
        done.wait();
        throw;
    }
    return done.get();
}

} // namespace

void SafeSave::KeepBackup() noexcept
{
    backup_->Keep();
    try {
        kept_ = backup_->Path();
    } catch (const std::bad_alloc&) {
        // The copy stays; only the message cannot say where.
    }
}

int SafeSave::TakeTargetName()
{
    const int folder = file_.Folder.get();
    if (temporary_.empty()) {
        // An unnamed file: a name that is still free is given at once, and fails should
        // someone take it meanwhile; any other is replaced through a hidden name.
        const std::string self = ProcPath(fd_.get());
        auto link = [&](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (!file_.Exists && link(file_.Name)) {
            fd_.Close(); // named now: the flush has reported what the disk could not take
            return 0;
        }
        if (!file_.Exists && errno != EEXIST)
            return errno;
        temporary_ = TakeHiddenName(file_.Name, link);
        if (temporary_.empty())
            return errno;
    }
    if (const int closed = fd_.Close(); closed != 0)
        return closed;
    return ::renameat(folder, temporary_.c_str(), folder, file_.Name.c_str()) == 0 ? 0 : errno;
}

void SafeSave::Commit(const std::function<void()>& meanwhile)
{
    if (!fd_.IsOpen())
        Fail("Cannot finish writing", EBADF);
    if (backup_) {
        // The old bytes past the end of the new content go when the file is cut to it.
        if (const int error = backup_->KeepUpTo(file_.Existing.st_size, meanwhile); error != 0) {
            Discard();
            Fail("Cannot keep the old content of", error);
        }
        if (::ftruncate(fd_.get(), written_) != 0) {
            const int error = errno;
            Discard();
            Fail("Cannot finish writing", error);
        }
    }
    if (FlushWatch())
        FlushWatch()();
    // The content must be on the disk before the name points to it, or a crash could leave
    // an empty file where the old one was.
    int error = WhileRunning([fd = fd_.get()] { return FlushToDisk(fd); }, meanwhile);
    if (error == 0 && !backup_)
        error = PutInPlace(meanwhile);
    if (error != 0) {
        Discard();
        Fail("Cannot finish writing", error);
    }
    temporary_.clear();
    if (backup_) {
        // Written in place and on the disk: the old bytes are no longer needed, unless the
        // close says that the disk lost some of the new ones.
        if (const int closed = fd_.Close(); closed != 0) {
            KeepBackup();
            backup_.reset();
            Fail("Cannot finish writing", closed);
        }
        backup_.reset();
    }
}

int SafeSave::PutInPlace(const std::function<void()>& meanwhile)
{
    // The old file's blocks are freed when its last name and descriptor go, and flushing the
    // folder waits for the journal: for a large file each can take a good part of a second,
    // so both run beside the windows as the flush does. Once the name is taken the new file
    // is in place whatever `meanwhile` throws, and the exception goes on after it.
    bool named = false;
    const auto takeName = [this, &named] {
        if (const int error = TakeTargetName(); error != 0)
            return error;
        named = true;
        file_.Entry.Close(); // the old file's last hold, where it is replaced
        // The new name is made lasting by flushing the folder; the new file is in place
        // whatever this reports.
        const FileDescriptor flushed(::openat(file_.Folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (flushed.IsOpen())
            ::fsync(flushed.get());
        return 0;
    };
    try {
        return WhileRunning(takeName, meanwhile);
    } catch (...) {
        if (named)
            temporary_.clear();
        throw; // not named: the destructor drops the new file
    }
}

void SafeSave::Fail(const char* what, int error) const
{
    std::string text = std::string(what) + " " + target_ + ": " + std::generic_category().message(error) + ".";
    if (!kept_.empty())
        text += " Its old content is kept in " + kept_ + ".";
    throw std::runtime_error(text);
}

OpenUnnamedCall OpenUnnamedFilesWith(OpenUnnamedCall call)
{
    std::swap(OpenUnnamed(), call);
    if (OpenUnnamed() == nullptr)
        OpenUnnamed() = OpenUnnamedFile;
    return call;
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
