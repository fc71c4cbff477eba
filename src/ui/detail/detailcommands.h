#pragma once
// The Detail window's commands on the view it shows: Save As in each file type, Print and
// Copy. They take the view (DetailView) and the widget whose rows are selected, so that
// every view of the window is saved, printed and copied by the same code.

#include "core/detail/detailview.h"
#include "core/saveas/savetypes.h"
#include "core/schedule/clipboardtext.h"

#include <array>
#include <string>
#include <vector>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace calverdon {

class PictureBox;

// The types the Detail window's Save As offers, in this order: the report first.
inline constexpr std::array<SaveAsType, 4> kDetailSaveTypes = {kTextFiles, kCsvFiles, kPdfFiles, kAllFiles};
// While the balance chart is shown, Save As offers its picture.
inline constexpr std::array<SaveAsType, 1> kChartSaveTypes = {kPngImages};

// The bar at the top of the window that shows a text or CSV file being written.
struct SaveProgressBar {
    QLabel* label = nullptr; // lblStatusBar: "Saving File"
    PictureBox* box = nullptr; // picStatusBar
};

// Writes `view` to `path` in `form`. The report and the CSV file show their progress in
// `bar`; the PDF file is the print job written to a file, with its wait window and Cancel,
// `window` disabled meanwhile and other print jobs refused ("BUSY"). A failure shows "Error
// saving detail grid to file. " with its description over `window`; the file at `path` is
// then as it was.
void SaveDetailView(QWidget* window, const DetailView& view, const std::string& path, SaveForm form,
                    const SaveProgressBar& bar);

// The print command: `view` printed with `window` disabled; "Error printing detail grid. "
// on failure.
void PrintDetailView(QWidget* window, const DetailView& view);

// The rows selected in `rows` as spans in row order (empty when none is selected).
std::vector<RowSpan> SelectedRows(const QAbstractItemView* rows);

// Copy: the rows selected in `rows` (all of them when none is, or `rows` is nullptr) put on
// the clipboard as tab-separated text with the locale's decimal separator and, but for a long
// copy, as an HTML table. A long copy shows the wait window, with `window` disabled, and its
// Cancel leaves the clipboard as it was.
void CopyDetailView(QWidget* window, const DetailView& view, const QAbstractItemView* rows);

} // namespace calverdon
