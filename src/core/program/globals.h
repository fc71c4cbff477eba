#pragma once
// Application-wide state, one instance for the whole run, filled by InitGlobals at start-up.

#include "core/program/casefolder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calverdon {

inline constexpr std::string_view AppTitle = "Calverdon";

struct AppGlobals {
    std::int16_t CaseCount = 0;
    std::string CaseFilePath; // empty: the case log is disabled for this run
    std::string SessionCaseFolder; // the session folder holding the case log, else empty
    std::string UserGuidePath;
    std::string LicensePath;
    std::string RateFormat;
    std::string VersionText;
};

AppGlobals& Globals();

// "Calverdon (TM) version 4.1 for Linux": the product line, naming the system the program
// was built for.
std::string MakeVersionText();

// The program folder: the executable's folder followed by one "/".
std::string ProgramFolderOf(std::string_view executableFolder);

// The number n of the case-log name CV<n>.tmp for a draw 0 <= r < 1 (1000 <= n <= 10000).
int CaseLogNumber(float r);

// A draw 0 <= r < 1 in steps of 2^-24, from a generator seeded with `seed`.
float DrawUnitRandom(std::uint64_t seed);

// Fills the globals. `r` is the draw that names the case log; `session` names the folders
// the log may go to when the program folder cannot be written.
void InitGlobals(std::string_view executableFolder, float r,
                 const SessionFolders& session = SessionFoldersFromEnvironment());

// Fills the globals with a draw from a clock-seeded generator.
void InitGlobals(std::string_view executableFolder);

} // namespace calverdon
