#pragma once
// The balance chart saved as a picture file.

#include <string>

class QImage;
class QWidget;

namespace calverdon {

class BalanceChart;

// Writes `picture` as a PNG image to `path`, creating or replacing the file as every saved
// file is (SafeSave). Throws std::runtime_error describing a failure; the file at `path` is
// then as it was.
void SavePngPicture(const std::string& path, const QImage& picture);

// The chart as it is shown, without the read-out, saved to `path` as a PNG image; a failure
// shows "Error saving balance chart to file. " and its description over `window`.
void SaveChartPicture(QWidget* window, BalanceChart& chart, const std::string& path);

} // namespace calverdon
