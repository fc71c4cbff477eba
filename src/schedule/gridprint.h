#pragma once
// Printing the schedule of the Detail window in landscape: the fixed-width layout with the
// widths for paper, the column headings at the top of every page that begins with a row,
// page headings on every page, and the closing lines with the terms of the calculation.

#include "app/message.h"
#include "documents/printer.h"
#include "documents/printwait.h"
#include "format/formats.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calverdon {

// The schedule as the Detail window holds it.
class ScheduleSource {
public:
    virtual ~ScheduleSource() = default;
    // Rows of the grid, the header row included: the schedule has RowCount() - 1 periods.
    virtual long long RowCount() const = 0;
    // The six cell texts of row `row` (1 to RowCount() - 1), as shown in the grid; the texts
    // stay valid until the next call.
    virtual std::array<std::string_view, 6> RowCells(long long row) const = 0;
    virtual double Peryr() const = 0;
    virtual double InterestRate() const = 0;
    virtual bool BeginMode() const = 0;
};

// Column widths of a printed schedule line: 95 characters when no cell overflows.
inline constexpr std::array<std::size_t, 6> kPaperWidths = {7, 18, 16, 18, 18, 18};

// Prints the schedule while `wait` shows the page being printed; Cancel in `wait` is looked
// at after every fifth row and aborts the job. Failures are thrown; the wait window is then
// closed, the job discarded and the printer's settings put back.
void PrintGridJob(const ScheduleSource& schedule, Printer& printer, PrintWait& wait,
                  const NumberLocale& locale);

// PrintGridJob with the failure reported: "Error printing detail grid. " followed by the
// failure's description, title "Grid Error".
std::optional<Message> PrintGrid(const ScheduleSource& schedule, Printer& printer, PrintWait& wait,
                                 const NumberLocale& locale);

} // namespace calverdon
