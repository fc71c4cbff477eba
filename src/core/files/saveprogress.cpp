/*
 * Saves a file through a SaveBuffer into a SafeSave while reporting progress and running events.
 * SaveSteps keeps two row thresholds, one for progress and one for looking at the clock, and next_
 * holds the nearer.
 */
#include "core/files/saveprogress.h"

#include "core/files/safesave.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace calverdon {

long long SaveProgressStep(long long gridRows)
{
    // 25 rows give a step of 2; 5 rows would give 0, which would never move the threshold on, so
    // the least is 1.
    return std::max(1LL, static_cast<long long>(0.1 * static_cast<double>(gridRows)));
}

SaveSteps::SaveSteps(std::size_t rows, SaveProgress progress, SaveEvents events)
    : gridRows_(static_cast<double>(rows) + 1.0)
    , step_(static_cast<std::size_t>(SaveProgressStep(static_cast<long long>(rows) + 1)))
    , progress_(std::move(progress))
    , events_(std::move(events))
{
    if (progress_ || events_.run)
        nextStep_ = step_;
    if (events_.run) {
        nextLook_ = kSaveEventLookRows;
        eventsRan_ = events_.clock();
    }
    next_ = std::min(nextStep_, nextLook_);
}

bool SaveSteps::Reached(std::size_t written) const
{
    bool ran = false;
    if (written >= nextStep_) {
        nextStep_ += step_;
        // With 99 rows, gridRows_ is 100 and the step 10, so 20 rows written report 0.2.
        if (progress_)
            progress_(static_cast<float>(static_cast<double>(written) / gridRows_));
        if (events_.run)
            RunEvents();
        ran = true;
    } else if (events_.clock() - eventsRan_ >= kSaveEventInterval) {
        RunEvents();
        ran = true;
    }
    // The clock is looked at again some rows after this look or after the events ran.
    if (written >= nextLook_ || (ran && events_.run))
        nextLook_ = written + kSaveEventLookRows;
    next_ = std::min(nextStep_, nextLook_);
    return ran;
}

void SaveSteps::RunEvents() const
{
    events_.run();
    // Read after the run, so that the time the events took does not count towards the next
    // interval.
    eventsRan_ = events_.clock();
}

void SaveWithProgress(const std::string& path, std::size_t rows, const FileWriter& write, const SaveProgress& progress,
                      const SaveEvents& events)
{
    // Declared before the buffer, whose sink holds a reference to it.
    SafeSave file(path);
    SaveBuffer buffer([&file](std::string_view bytes) { file.Write(bytes); });
    write(buffer, SaveSteps(rows, progress, events));
    // The last bytes, short of a piece, must reach the file before Commit closes it.
    buffer.Flush();
    // The bar stays full while the disk takes the file, which for hundreds of megabytes
    // takes seconds.
    if (progress)
        progress(1.0F);
    file.Commit(events.run);
}

} // namespace calverdon
