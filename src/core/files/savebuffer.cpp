/*
 * Gathers bytes in a buffer of two pieces and passes them to the sink; the destructor flushes
 * nothing, so the writer must end with Flush.
 */
#include "core/files/savebuffer.h"

#include <cstring>
#include <utility>

namespace calverdon {

SaveBuffer::SaveBuffer(ByteSink sink, std::size_t piece)
    : sink_(std::move(sink))
    , piece_(piece)
    , bytes_(2 * piece, '\0')
{
}

void SaveBuffer::MakeRoom(std::size_t size)
{
    // Emptied first, the buffer grows only for a request larger than all of it.
    Flush();
    if (size > bytes_.size())
        bytes_.resize(size);
}

void SaveBuffer::Line(std::string_view text, std::string_view lineEnd)
{
    char* p = Room(text.size() + lineEnd.size());
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    std::memcpy(p + text.size(), lineEnd.data(), lineEnd.size());
    Done(p + text.size() + lineEnd.size());
}

void SaveBuffer::Flush()
{
    sink_(std::string_view(bytes_.data(), fill_));
    fill_ = 0;
}

} // namespace calverdon
