#pragma once
// The bytes of a long file gathered into pieces and handed to where they go: few system
// calls, and pieces small enough to stay in the processor's cache while the system copies
// them out. The schedule's report and its CSV file are written into one; a save gives its
// pieces to its file, a test keeps them in memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace calverdon {

// Takes each piece a SaveBuffer hands over, in order; what it throws goes to the writer.
using ByteSink = std::function<void(std::string_view bytes)>;

class SaveBuffer {
public:
    // Pieces of `piece` bytes go to `sink`.
    explicit SaveBuffer(ByteSink sink, std::size_t piece = std::size_t{1} << 20);

    // Room for `size` more bytes, to be written at the pointer returned and given back by
    // Done. (Inline with Done: both run once a line.)
    char* Room(std::size_t size)
    {
        if (fill_ + size > bytes_.size()) [[unlikely]]
            MakeRoom(size);
        return bytes_.data() + fill_;
    }
    // The bytes up to `end` are written.
    void Done(char* end)
    {
        fill_ = static_cast<std::size_t>(end - bytes_.data());
        if (fill_ >= piece_) [[unlikely]]
            Flush();
    }
    // Appends `text` and then `lineEnd`.
    void Line(std::string_view text, std::string_view lineEnd);
    // Hands what is gathered to the sink.
    void Flush();

private:
    void MakeRoom(std::size_t size);

    ByteSink sink_;
    std::size_t piece_;
    std::string bytes_;
    std::size_t fill_ = 0;
};

} // namespace calverdon
