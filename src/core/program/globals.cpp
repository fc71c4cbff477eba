#include "core/program/globals.h"

#include "core/files/filenames.h"
#include "core/format/formats.h"
#include "core/program/buildsettings.h"
#include "core/program/documentfolders.h"

#include <chrono>
#include <random>
#include <vector>

namespace calverdon {

AppGlobals& Globals()
{
    static AppGlobals globals;
    return globals;
}

std::string MakeVersionText()
{
    return std::string(AppTitle) + " (TM) version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor)
        + " for " + std::string(PlatformName);
}

std::string ProgramFolderOf(std::string_view executableFolder)
{
    std::string folder(executableFolder);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

int CaseLogNumber(float r)
{
    // The product is taken in single precision, as the name has always been drawn; with
    // r < 1 in steps of 2^-24 it stays below 9001.
    const float scaled = 9001.0F * r;
    return static_cast<int>(scaled) + 1000;
}

float DrawUnitRandom(std::uint64_t seed)
{
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    return static_cast<float>(generator() >> 8) / 16777216.0F;
}

namespace {

std::string CaseLogName(std::string_view folder, float r)
{
    return std::string(folder) + "CV" + std::to_string(CaseLogNumber(r)) + ".tmp";
}

// Draws after the first come from the system's entropy rather than the clock: two copies
// started in the same instant, which drew the same first name, must not go on drawing alike.
float EntropyDraw()
{
    static std::mt19937 generator(std::random_device{}());
    return static_cast<float>(generator() >> 8) / 16777216.0F;
}

} // namespace

void DrawAnotherCaseLogName(AppGlobals& g)
{
    const std::string folder = g.CaseFilePath.substr(0, g.CaseFilePath.find_last_of('/') + 1);
    g.CaseFilePath = CaseLogName(folder, g.RedrawCaseLog ? g.RedrawCaseLog() : EntropyDraw());
    g.CaseFileMade = {};
    g.CaseFileKept.reset();
}

bool IsOwnCaseLog(const AppGlobals& g)
{
    return g.CaseFileMade != FileIdentity{} && IdentityOf(g.CaseFilePath) == g.CaseFileMade;
}

void InitGlobals(std::string_view executableFolder, float r, const SessionFolders& session)
{
    AppGlobals& g = Globals();
    g = AppGlobals{};
    g.VersionText = MakeVersionText();

    const std::string folder = ProgramFolderOf(executableFolder);
    const std::vector<std::string> documentFolders = DocumentFolders(folder);
    g.UserGuidePath = FindDocument(documentFolders, "Calverdo.txt");
    g.LicensePath = FindDocument(documentFolders, "License.txt");

    // A document found in the data folder rather than beside the program: an installed tree.
    const bool installed = g.UserGuidePath != folder + "Calverdo.txt" || g.LicensePath != folder + "License.txt";
    const CaseFolder caseFolder = ChooseCaseFolder(folder, session, installed);
    if (caseFolder.InSession)
        g.SessionCaseFolder = caseFolder.Folder;
    g.CaseFilePath = CaseLogName(caseFolder.Folder, r);
    bool free = IsNewFileName(g.CaseFilePath);
    for (int draw = 0; draw < kCaseLogDraws && !free; ++draw) {
        DrawAnotherCaseLogName(g);
        free = IsNewFileName(g.CaseFilePath);
    }
    if (!free)
        g.CaseFilePath.clear();

    g.RateFormat = std::string(kRateFormat);
    g.CaseCount = 0;
}

void InitGlobals(std::string_view executableFolder)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    InitGlobals(executableFolder, DrawUnitRandom(seed));
}

} // namespace calverdon
