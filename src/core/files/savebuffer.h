#pragma once
// The bytes of a long file gathered into pieces and saved through SafeSave: few system
// calls, and pieces small enough to stay in the processor's cache while the system copies
// them out. The schedule's report and its CSV file are written this way.

#include "core/files/safesave.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace calverdon {

class SaveBuffer {
public:
    // Pieces of `piece` bytes go to `file`.
    explicit SaveBuffer(SafeSave& file, std::size_t piece = std::size_t{1} << 20);

    // Room for `size` more bytes, to be written at the pointer returned and given back by
    // Done.
    char* Room(std::size_t size);
    // The bytes up to `end` are written.
    void Done(char* end);
    // Appends `text` and then `lineEnd`.
    void Line(std::string_view text, std::string_view lineEnd);
    // Hands what is gathered to the file.
    void Flush();

private:
    SafeSave& file_;
    std::size_t piece_;
    std::string bytes_;
    std::size_t fill_ = 0;
};

} // namespace calverdon
