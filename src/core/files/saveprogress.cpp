#include "core/files/saveprogress.h"

#include "core/files/safesave.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace calverdon {

long long SaveProgressStep(long long gridRows)
{
    return std::max(1LL, static_cast<long long>(0.1 * static_cast<double>(gridRows)));
}

SaveSteps::SaveSteps(std::size_t rows, SaveProgress progress)
    : gridRows_(static_cast<double>(rows) + 1.0)
    , step_(static_cast<std::size_t>(SaveProgressStep(static_cast<long long>(rows) + 1)))
    , progress_(std::move(progress))
{
}

void SaveSteps::Show(std::size_t written) const
{
    progress_(static_cast<float>(static_cast<double>(written) / gridRows_));
}

void SaveWithProgress(const std::string& path, std::size_t rows, const FileWriter& write, const SaveProgress& progress)
{
    SafeSave file(path);
    SaveBuffer buffer([&file](std::string_view bytes) { file.Write(bytes); });
    write(buffer, progress ? SaveSteps(rows, progress) : SaveSteps());
    buffer.Flush();
    // The bar stays full while the disk takes the file, which for hundreds of megabytes
    // takes seconds.
    if (progress)
        file.Commit([&progress] { progress(1.0F); });
    else
        file.Commit();
}

} // namespace calverdon
