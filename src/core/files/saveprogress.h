#pragma once
// A long file saved with its progress shown: the steps of the progress bar while the file's
// rows are written, and the one routine that saves such a file. The routine owns the safe
// save, the flush to disk and the commit; the writers only put bytes into the buffer they
// are given and move the steps, so that the same writer fills a file or memory.

#include "core/files/savebuffer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace calverdon {

// Called with the fraction of a file saved, up to 1. What it throws ends the save, and the
// file is then as it was.
using SaveProgress = std::function<void(float fraction)>;

// A file of `gridRows` rows, its header counted as one, moves the bar every integer part of
// (0.1 gridRows), at least 1, rows.
long long SaveProgressStep(long long gridRows);

// The bar's steps over the rows of a file written under its header: after every
// SaveProgressStep(rows + 1) rows, the fraction (rows written) / (rows + 1).
class SaveSteps {
public:
    // Steps that show nothing.
    SaveSteps() = default;
    SaveSteps(std::size_t rows, SaveProgress progress);

    // `written` rows are in the buffer, counted from the first.
    void RowsWritten(std::size_t written) const
    {
        if (written % step_ == 0 && progress_)
            Show(written);
    }

private:
    void Show(std::size_t written) const;

    double gridRows_ = 1.0;
    std::size_t step_ = 1;
    SaveProgress progress_;
};

// Puts the bytes of a file into `out`, moving `steps` after each of its rows.
using FileWriter = std::function<void(SaveBuffer& out, const SaveSteps& steps)>;

// Creates or replaces the file at `path`, through SafeSave, with what `write` puts into its
// buffer: a file of `rows` rows under a header, whose steps call `progress`. Then `progress`
// is called with 1 while the disk takes the file (at once, and every 10 ms from a thread
// that waits for the disk, so that the windows repaint meanwhile), and the file is put in
// place. Throws std::runtime_error describing a failure; the file at `path` is then as it
// was, and none is left where there was none.
void SaveWithProgress(const std::string& path, std::size_t rows, const FileWriter& write,
                      const SaveProgress& progress = {});

} // namespace calverdon
