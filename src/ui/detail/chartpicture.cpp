/*
 * Encodes a picture as PNG in memory and passes the finished bytes to the file saver; the chart's
 * version takes the picture first and turns an exception from either step into a message.
 */
#include "ui/detail/chartpicture.h"

#include "core/files/safesave.h"
#include "core/program/message.h"
#include "ui/detail/balancechart.h"
#include "ui/kit/messagebox.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace calverdon {

void SavePngPicture(const std::string& path, const QImage& picture)
{
    // Encoded before the file is opened: a picture that cannot be written leaves no file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw std::runtime_error("The chart could not be made into a PNG image.");
    // The view carries its length, so zero bytes inside the PNG data do not cut it short; bytes
    // must outlive the call.
    SaveFileBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void SaveChartPicture(QWidget* window, BalanceChart& chart, const std::string& path)
{
    try {
        SavePngPicture(path, chart.Picture());
    } catch (const std::exception& failure) {
        ShowMessage(window,
                    WarningMessage(std::string("Error saving balance chart to file. ") + failure.what(), "Error!"));
    }
}

} // namespace calverdon
