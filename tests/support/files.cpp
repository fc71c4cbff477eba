#include "support/files.h"

#include <fstream>
#include <sstream>

namespace calverdon::test {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Written(const std::function<void(SaveBuffer& out)>& write)
{
    std::string bytes;
    SaveBuffer buffer([&bytes](std::string_view piece) { bytes.append(piece); }, 40);
    write(buffer);
    buffer.Flush();
    return bytes;
}

} // namespace calverdon::test
