/*
 * Chooses the folder for a benchmark's file, forms a path there with the process id in its name,
 * and reads the folder's file system for the label. Constructing a BenchFile creates nothing on
 * disk; the destructor removes whatever was written at the path.
 */
#include "benchfiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <sys/vfs.h>
#include <unistd.h>

namespace calverdon::bench {
namespace {

std::filesystem::path Folder(Where where)
{
    if (where == Where::Memory) {
        const std::filesystem::path memory("/dev/shm");
        // Creating a file in a folder takes both write and search permission on it.
        if (::access(memory.c_str(), W_OK | X_OK) == 0)
            return memory;
        return std::filesystem::temp_directory_path();
    }
    // A variable set to an empty string counts as unset.
    if (const char* disk = std::getenv("CALVERDON_BENCH_DISK"); disk != nullptr && *disk != '\0')
        return disk;
    return std::filesystem::current_path();
}

std::string FileSystemOf(const std::filesystem::path& folder)
{
    struct statfs about {};
    if (::statfs(folder.c_str(), &about) != 0)
        return "unknown";
    // Unsigned, so that 0x9123683E also matches where f_type is a signed 32-bit word.
    switch (static_cast<unsigned long>(about.f_type)) {
    case 0xEF53UL:
        return "ext4";
    case 0x01021994UL:
        return "tmpfs";
    case 0x58465342UL:
        return "xfs";
    case 0x9123683EUL:
        return "btrfs";
    case 0x794C7630UL:
        return "overlayfs";
    default:
        return "another file system";
    }
}

} // namespace

BenchFile::BenchFile(Where where, const std::string& name)
    : path_(Folder(where) / ("calverdon_bench_" + std::to_string(::getpid()) + "_" + name))
{
}

BenchFile::~BenchFile()
{
    // With an error code remove does not throw on a file system error, which would end the program
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::string BenchFile::Label() const
{
    return path_.parent_path().string() + " (" + FileSystemOf(path_.parent_path()) + ")";
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace calverdon::bench
