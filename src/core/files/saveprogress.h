#pragma once
// A long file saved with its progress shown: the steps of the progress bar while the file's
// rows are written, the window events between them, and the one routine that saves such a
// file. The routine owns the safe save, the flush to disk and the commit; the writers only
// put bytes into the buffer they are given and move the steps, so that the same writer fills
// a file or memory.

#include "core/files/savebuffer.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace calverdon {

// Called with the fraction of a file saved, up to 1. What it throws ends the save, and the
// file is then as it was.
using SaveProgress = std::function<void(float fraction)>;

// A file of `gridRows` rows, its header counted as one, moves the bar every integer part of
// (0.1 gridRows), at least 1, rows.
long long SaveProgressStep(long long gridRows);

// The window events a save lets run: at every step of the bar, and between the steps as soon
// as kSaveEventInterval has passed since they last ran, so that the windows answer within a
// frame or two however long the steps take. The clock is looked at every kSaveEventLookRows
// rows (well under a millisecond of writing). What `run` throws ends the save as the
// progress's does.
inline constexpr std::chrono::milliseconds kSaveEventInterval{16};
inline constexpr std::size_t kSaveEventLookRows = 4096;
struct SaveEvents {
    std::function<void()> run;
    // What the interval is measured by; tests give a clock of their own.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

// The bar's steps over the rows of a file written under its header: after every
// SaveProgressStep(rows + 1) rows, the fraction (rows written) / (rows + 1); and the window
// events, at each step and by time.
class SaveSteps {
public:
    // Steps that show nothing.
    SaveSteps() = default;
    SaveSteps(std::size_t rows, SaveProgress progress, SaveEvents events = {});

    // `written` rows are in the buffer, counted from the first; called after every row, in
    // order. Returns true when it drew the bar or ran the window events: Qt's drawing may then
    // have left the processor's vector registers in the state that slows plain arithmetic.
    // (Const, as the writers see it; the steps keep count of where they are.)
    bool RowsWritten(std::size_t written) const
    {
        if (written < next_) [[likely]]
            return false;
        return Reached(written);
    }

private:
    bool Reached(std::size_t written) const;
    void RunEvents() const;

    double gridRows_ = 1.0;
    std::size_t step_ = 1;
    SaveProgress progress_;
    SaveEvents events_;
    // The next row that draws the bar, the next that looks at the clock, the nearer of them.
    mutable std::size_t nextStep_ = std::numeric_limits<std::size_t>::max();
    mutable std::size_t nextLook_ = std::numeric_limits<std::size_t>::max();
    mutable std::size_t next_ = std::numeric_limits<std::size_t>::max();
    mutable std::chrono::steady_clock::time_point eventsRan_{};
};

// Puts the bytes of a file into `out`, moving `steps` after each of its rows.
using FileWriter = std::function<void(SaveBuffer& out, const SaveSteps& steps)>;

// Creates or replaces the file at `path`, through SafeSave, with what `write` puts into its
// buffer: a file of `rows` rows under a header, whose steps call `progress` and run `events`.
// Then `progress` is called with 1, and `events` run at once and every 10 ms from the thread
// that waits while the disk takes the file and the file is put in place (for hundreds of
// megabytes both take a while). Throws std::runtime_error describing a failure; the file at
// `path` is then as it was, and none is left where there was none.
void SaveWithProgress(const std::string& path, std::size_t rows, const FileWriter& write,
                      const SaveProgress& progress = {}, const SaveEvents& events = {});

} // namespace calverdon
