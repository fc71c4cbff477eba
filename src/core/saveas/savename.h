#pragma once
// The checks a name chosen in Save As passes before anything is written, and the rounds of a
// Save As dialog that cannot stay open for them. Qt's own dialog runs the checks itself and
// stays open; the desktop's dialog (GTK's, which Qt shows on such desktops) returns at once,
// sees the name before the default extension is added, and so never asks about the file that
// name becomes. The program then completes the name, checks it and asks itself, and shows the
// dialog again, at the name chosen, where Qt's dialog would have stayed open.

#include "core/saveas/savetypes.h"

#include <optional>
#include <string>

namespace calverdon {

enum class SaveNameCheck {
    New, // nothing is there: written without a question
    Existing, // a file the user may replace, once asked
    FolderMissing, // its folder does not exist
    ReadOnly, // a file its owner, or this user, may not write
};

// What is at `path` for a Save As.
SaveNameCheck CheckSaveName(const std::string& path);

// One showing of a Save As dialog that returns whatever name the user chose, and the answers
// the program gives or asks for between showings.
class SaveAsRounds {
public:
    virtual ~SaveAsRounds() = default;
    // Shows the dialog: at its first folder and name, or at the folder, name and type of
    // `again`. The choice (the name as the dialog gives it), or nullopt when cancelled.
    virtual std::optional<SaveAsChoice> Show(const SaveAsChoice* again) = 0;
    // Tells the user why `path` cannot be chosen (FolderMissing or ReadOnly).
    virtual void Refuse(const std::string& path, SaveNameCheck why) = 0;
    // Asks before the file at `path` is replaced: true to replace it.
    virtual bool ConfirmReplace(const std::string& path) = 0;
};

// Shows `rounds` until a name passes: its path completed with the extension of the type
// chosen among `types` (WithDefaultExtension), a new file or an existing one the user agreed
// to replace. A refused name, or a No to the question, shows the dialog again at that name.
// Nullopt when the user cancelled the dialog.
std::optional<SaveAsChoice> SettleSaveAs(SaveAsRounds& rounds, SaveAsTypes types);

} // namespace calverdon
