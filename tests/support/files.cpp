#include "support/files.h"

#include "core/program/globals.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <fcntl.h>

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

void WriteOwnCaseLog(const std::string& bytes)
{
    AppGlobals& g = Globals();
    WriteBytes(g.CaseFilePath, bytes);
    g.CaseFileKept = std::make_shared<const FileDescriptor>(::open(g.CaseFilePath.c_str(), O_RDONLY | O_CLOEXEC));
    g.CaseFileMade = IdentityOf(g.CaseFilePath);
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
