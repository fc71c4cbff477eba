#pragma once
// Application-wide state, one instance for the whole run, filled by InitGlobals at start-up.

#include "core/files/filedescriptor.h"
#include "core/files/filenames.h"
#include "core/program/casefolder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace calverdon {

inline constexpr std::string_view AppTitle = "Calverdon";

struct AppGlobals {
    std::int16_t CaseCount = 0;
    std::string CaseFilePath; // empty: the case log is disabled for this run
    // The file this run made at CaseFilePath: another copy of the program may make a file
    // under the same name once this one is gone, and that file is never this run's log.
    // None before the first case.
    FileIdentity CaseFileMade;
    // That file kept open for the run, so that its inode number cannot pass to another file
    // while the run still compares names with it.
    std::shared_ptr<const FileDescriptor> CaseFileKept;
    // A new draw 0 <= r < 1 for the case log's name when the name drawn is taken; unset,
    // the draws come from the system's entropy.
    std::function<float()> RedrawCaseLog;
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

// How often a run draws another name for its case log before it gives up: 9001 names
// leave plenty free unless the folder is all but full of other runs' logs.
inline constexpr int kCaseLogDraws = 100;

// Names the case log anew in the same folder from another draw; the run has made no file
// under the new name yet.
void DrawAnotherCaseLogName(AppGlobals& g);

// True when the file at `g.CaseFilePath` is the one this run made there: the only file the
// run writes, shows as its log or deletes.
bool IsOwnCaseLog(const AppGlobals& g);

// Fills the globals. `r` is the draw that names the case log; `session` names the folders
// the log may go to when the program folder cannot be written. When the name drawn is taken
// (by a file, a folder, a link, whatever it is) another one is drawn; only when no free name
// turns up is the case log disabled for the run.
void InitGlobals(std::string_view executableFolder, float r,
                 const SessionFolders& session = SessionFoldersFromEnvironment());

// Fills the globals with a draw from a clock-seeded generator.
void InitGlobals(std::string_view executableFolder);

} // namespace calverdon
