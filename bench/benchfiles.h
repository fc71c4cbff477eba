#pragma once
// Where the file benchmarks write: into memory (/dev/shm where the system has it, else the
// temporary folder), where a writer and its floor are compared on the work they do, or onto
// a disk (the folder CALVERDON_BENCH_DISK names, else the one the benchmark runs in), where
// the user's files go.

#include <filesystem>
#include <string>

namespace calverdon::bench {

enum class Where { Memory = 0, Disk = 1 };

// A file of this process in that folder, removed when it goes.
class BenchFile {
public:
    BenchFile(Where where, const std::string& name);
    ~BenchFile();
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::string Path() const { return path_.string(); }
    // The folder and its file system, for the benchmark's label.
    std::string Label() const;

private:
    std::filesystem::path path_;
};

// The bytes of the file at `path`.
std::string FileBytes(const std::string& path);

} // namespace calverdon::bench
