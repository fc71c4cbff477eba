#pragma once
// The period-by-period schedule of a result: its terms, the checks before it is built, the
// row count and progress steps, and the rows themselves as the grid of the Detail window
// shows them.

#include "app/message.h"
#include "calculator/solvers.h"
#include "format/formats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calverdon {

inline constexpr int kScheduleColumns = 6;

// The longest schedule: one with more periods is refused before any memory is taken.
inline constexpr long long kMaxScheduleRows = 5'000'000;

// The most cell text the rows may hold (1 GiB). Ordinary amounts need about 50 bytes a row;
// only millions of rows of amounts dozens of digits long come near it. A schedule that
// would pass it is refused rather than exhausting memory.
inline constexpr std::size_t kMaxScheduleTextBytes = std::size_t{1} << 30;

// The two-line headings of the six columns, the lines separated by CR.
inline constexpr std::array<std::string_view, kScheduleColumns> kScheduleHeadings = {
    " \rPeriod", "Present\rValue", "Payment/\rDeposit", "Interest\rThis Period", "Future\rValue", "Total\rInterest"};

// The values a schedule is built from, as shown by the calculator window.
struct ScheduleTerms {
    double PV = 0.0;
    double FV = 0.0; // kept with the others; the schedule does not use it
    double PMT = 0.0;
    double InterestRate = 0.0;
    double Periods = 0.0;
    double Peryr = 0.0;
    bool BeginMode = false;
    double TimingFactor = 1.0; // set when the rows are built
};

// The Detail command's checks of the displayed Periods, Periods/Year and Interest Rate, in
// that order: the message of the first that is not above zero, or nullopt.
std::optional<Message> CheckDetailRequest(const TvmValues& values, const NumberLocale& locale);

// The terms as displayed: each amount, Periods and Periods/Year read back from its
// "Standard" text, the rate from its rate text. Throws std::invalid_argument for a value
// that is not a finite number.
ScheduleTerms ReadBackTerms(double pv, double fv, double pmt, double periods, double peryr, double interestRate,
                            bool beginMode, const NumberLocale& locale);

// N = integer part of (periods + 0.5). Throws std::length_error, before anything is built,
// when N would pass kMaxScheduleRows (1E300 periods included) or periods is not a number.
long long ScheduleRowCount(double periods);

// A schedule of two rows or more is built with the progress window, every
// BuildProgressStep(N) = integer part of (0.05 N), at least 1, rows.
inline bool ShowsBuildProgress(long long rows)
{
    return rows >= 2;
}
long long BuildProgressStep(long long rows);

// The report of a grid of `gridRows` rows (header included) draws progress every
// integer part of (0.1 gridRows), at least 1, rows.
long long SaveProgressStep(long long gridRows);

// The rows of a schedule, compactly: the six texts of each row stored one after the other
// in blocks of 1 MiB (so that growing never moves what is stored), and for each row where
// it starts and where each of its texts ends.
class ScheduleRows {
public:
    ScheduleRows() = default;
    ScheduleRows(ScheduleRows&&) noexcept = default;
    ScheduleRows& operator=(ScheduleRows&&) noexcept = default;

    // Number of period rows (the grid has one more, its header).
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }

    // The six texts of row `index` (0 for period 1).
    std::array<std::string_view, kScheduleColumns> Cells(std::size_t index) const
    {
        const std::uint32_t start = starts_[index];
        const char* const text = blocks_[start / kBlockBytes].get() + start % kBlockBytes;
        const CellEnds& ends = ends_[index];
        std::array<std::string_view, kScheduleColumns> cells;
        std::uint16_t begin = 0;
        for (std::size_t k = 0; k < kScheduleColumns; ++k) {
            cells[k] = std::string_view(text + begin, static_cast<std::size_t>(ends[k] - begin));
            begin = ends[k];
        }
        return cells;
    }
    std::string_view Cell(std::size_t index, int column) const
    {
        return Cells(index)[static_cast<std::size_t>(column)];
    }

    // True when every text is plain ASCII (one character per byte).
    bool IsAscii() const { return ascii_; }

    // Memory held by the rows: the blocks and the row positions, as allocated.
    std::size_t ByteSize() const;

    void Clear();
    // Makes room for the positions of `rows` rows.
    void Reserve(std::size_t rows);

    // Adds a row of six texts.
    void AddRow(const std::array<std::string_view, kScheduleColumns>& cells);

    // Adds a row built in place: append each of the six texts to OpenRow() and call
    // EndCell() after each, then CloseRow(). Throws std::length_error past
    // kMaxScheduleTextBytes.
    std::string& OpenRow()
    {
        row_.clear();
        cell_ = 0;
        return row_;
    }
    void EndCell() { pendingEnds_[cell_++ % kScheduleColumns] = static_cast<std::uint16_t>(row_.size()); }
    void CloseRow();

    // Every block may be read this many bytes past its end, so that texts can be copied in
    // whole machine words.
    static constexpr std::size_t kReadSlack = 64;

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    using CellEnds = std::array<std::uint16_t, kScheduleColumns>; // from the row's start

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = kBlockBytes; // bytes used in the last block (none yet: full)
    std::vector<std::uint32_t> starts_; // block * kBlockBytes + offset in the block
    std::vector<CellEnds> ends_;
    std::string row_; // the row being built
    CellEnds pendingEnds_{};
    std::size_t cell_ = 0;
    bool ascii_ = true;
};

// Called every `step` rows with the number of rows built; returning false cancels.
using ScheduleStep = std::function<bool(long long rowsBuilt)>;

// Builds the `rows` rows of the schedule into `out` (emptied first) and sets
// terms.TimingFactor. With step > 0, calls atStep after every multiple of step rows and
// stops when it returns false. Returns true when every row was built. Throws
// std::overflow_error when the amounts of a row are too large to be shown, and
// std::length_error when the texts would pass kMaxScheduleTextBytes.
bool BuildScheduleRows(ScheduleTerms& terms, long long rows, const NumberLocale& locale, ScheduleRows& out,
                       long long step = 0, const ScheduleStep& atStep = {});

} // namespace calverdon
