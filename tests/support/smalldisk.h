#pragma once
// A real full disk for tests of writing: a file system of a few kilobytes in a folder of its
// own. It is a tmpfs mounted in a mount namespace of this process alone, so it disappears
// with the process whatever happens. Only root can make one; elsewhere the test skips.

#include <cstddef>
#include <string>

namespace calverdon::test {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when the disk could not be made; WhyNot() says why.
    bool Available() const { return !folder_.empty() && why_.empty(); }
    const std::string& WhyNot() const { return why_; }

    // The folder that is the disk's root.
    const std::string& Folder() const { return folder_; }

    // Fills the disk with a file of its own until at most `left` bytes are free; Free()
    // gives the space back.
    void FillUpTo(std::size_t left);
    void Free();

private:
    std::string folder_;
    std::string why_;
};

} // namespace calverdon::test
