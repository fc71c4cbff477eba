#include "documents/qtprinter.h"

#include "app/qtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace calverdon {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr const char* kCourierNew = "Courier New";

Printer* installedPrinter = nullptr;
QtPrinter* systemPrinter = nullptr;

} // namespace

QtPrinter::QtPrinter()
    : QtPrinter(Target::System, QString())
{
}

QtPrinter::QtPrinter(Target target, const QString& pdfPath)
    : target_(target)
    , printer_(QPrinter::HighResolution)
    , fontName_(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString())
{
    if (target_ == Target::Pdf) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(pdfPath);
    }
    printer_.setPageOrientation(QPageLayout::Portrait);
}

std::unique_ptr<QtPrinter> QtPrinter::ToPdf(const QString& path)
{
    return std::unique_ptr<QtPrinter>(new QtPrinter(Target::Pdf, path));
}

QtPrinter::~QtPrinter() = default;

QString QtPrinter::PrinterName() const
{
    return target_ == Target::System ? printer_.printerName() : QString();
}

QPrinter& QtPrinter::Device()
{
    if (target_ == Target::System && !jobStarted_) {
        // The default printer may have changed since the last job (a printer added, another
        // one chosen as default).
        const QString name = QPrinterInfo::defaultPrinterName();
        if (name != printer_.printerName()) {
            if (!name.isEmpty())
                printer_.setOutputFormat(QPrinter::NativeFormat);
            printer_.setPrinterName(name);
            printer_.setPageOrientation(orientation_ == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            metrics_.reset();
        }
    }
    return printer_;
}

double QtPrinter::ToTwips(double devicePixels) const
{
    return devicePixels * kTwipsPerInch / printer_.resolution();
}

QFont QtPrinter::CurrentFont() const
{
    QFont font(Q(fontName_));
    font.setPointSizeF(fontSize_);
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setStrikeOut(strikethru_);
    font.setUnderline(underline_);
    return font;
}

const QFontMetricsF& QtPrinter::Metrics()
{
    QPrinter& device = Device();
    if (!metrics_)
        metrics_ = std::make_unique<QFontMetricsF>(CurrentFont(), &device);
    return *metrics_;
}

void QtPrinter::FontChanged()
{
    metrics_.reset();
    fontIndex_ = -1;
}

void QtPrinter::SetFontName(const std::string& name)
{
    fontName_ = name;
    FontChanged();
}

void QtPrinter::SetFontSize(float points)
{
    if (!(points > 0.0F))
        throw std::invalid_argument("A font size must be greater than zero.");
    fontSize_ = points;
    FontChanged();
}

void QtPrinter::SetFontBold(bool on)
{
    bold_ = on;
    FontChanged();
}

void QtPrinter::SetFontItalic(bool on)
{
    italic_ = on;
    FontChanged();
}

void QtPrinter::SetFontStrikethru(bool on)
{
    strikethru_ = on;
    FontChanged();
}

void QtPrinter::SetFontUnderline(bool on)
{
    underline_ = on;
    FontChanged();
}

void QtPrinter::SetOrientation(std::int16_t orientation)
{
    if (orientation != kPortrait && orientation != kLandscape)
        throw std::invalid_argument("The printer orientation must be portrait or landscape.");
    orientation_ = orientation;
    // A running job keeps the orientation it started with.
    if (!jobStarted_) {
        Device().setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        metrics_.reset();
    }
}

double QtPrinter::TextWidth(std::string_view text)
{
    return ToTwips(Metrics().horizontalAdvance(DocumentText(text)));
}

double QtPrinter::TextHeight(std::string_view)
{
    return ToTwips(Metrics().lineSpacing());
}

std::vector<std::string> QtPrinter::Fonts()
{
    std::vector<std::string> fonts;
    bool courierNew = false;
    for (const QString& family : QFontDatabase::families()) {
        courierNew = courierNew || family.compare(QLatin1String(kCourierNew), Qt::CaseInsensitive) == 0;
        fonts.push_back(family.toStdString());
    }
    // Courier New is offered when the system maps the name to a fixed-pitch face of the same
    // metrics (Liberation Mono on Debian), so that schedules print in aligned columns.
    if (!courierNew && QFontInfo(QFont(QLatin1String(kCourierNew))).fixedPitch())
        fonts.emplace_back(kCourierNew);
    return fonts;
}

double QtPrinter::ScaleWidth()
{
    return ToTwips(Device().pageRect(QPrinter::DevicePixel).width());
}

double QtPrinter::ScaleHeight()
{
    return ToTwips(Device().pageRect(QPrinter::DevicePixel).height());
}

void QtPrinter::StartJob()
{
    if (jobStarted_)
        return;
    QPrinter& device = Device();
    if (target_ == Target::System && (device.printerName().isEmpty() || device.outputFormat() != QPrinter::NativeFormat)) {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            throw PrinterError("No printer is installed.");
        throw PrinterError("No default printer is chosen.");
    }
    auto spool = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("calverdon-print-XXXXXX")));
    if (!spool->open())
        throw PrinterError("The print job could not be kept: " + spool->errorString().toStdString());
    spool_ = std::move(spool);
    jobStarted_ = true;
    page_ = 1;
}

// Spool records: a line is its position (two doubles, twips), its font index and its
// length (two 32-bit integers) and its UTF-8 bytes; a page break is the font index -1.
void QtPrinter::Spool(const void* data, qint64 size)
{
    if (spool_->write(static_cast<const char*>(data), size) != size)
        throw PrinterError("The print job could not be kept: " + spool_->errorString().toStdString());
}

void QtPrinter::PrintLine(std::string_view text)
{
    StartJob();
    if (fontIndex_ < 0) {
        const QFont font = CurrentFont();
        const auto found = std::find(fonts_.begin(), fonts_.end(), font);
        fontIndex_ = static_cast<int>(found - fonts_.begin());
        if (found == fonts_.end())
            fonts_.push_back(font);
    }
    const double height = TextHeight(text);
    const double position[2] = {x_, y_};
    const std::int32_t header[2] = {fontIndex_, static_cast<std::int32_t>(text.size())};
    Spool(position, sizeof position);
    Spool(header, sizeof header);
    Spool(text.data(), static_cast<qint64>(text.size()));
    x_ = 0.0;
    y_ += height;
}

void QtPrinter::NewPage()
{
    StartJob();
    const double position[2] = {0.0, 0.0};
    const std::int32_t header[2] = {-1, 0};
    Spool(position, sizeof position);
    Spool(header, sizeof header);
    ++page_;
    x_ = 0.0;
    y_ = 0.0;
}

void QtPrinter::ResetJob()
{
    jobStarted_ = false;
    spool_.reset();
    fonts_.clear();
    fontIndex_ = -1;
    page_ = 1;
    x_ = 0.0;
    y_ = 0.0;
    // An orientation set while the job ran applies from now on.
    SetOrientation(orientation_);
}

void QtPrinter::KillDoc()
{
    if (jobStarted_)
        ResetJob();
}

void QtPrinter::EndDoc()
{
    if (!jobStarted_)
        return;
    // The job is over whatever happens below: the next output starts a new one.
    struct Reset {
        QtPrinter& printer;
        ~Reset() { printer.ResetJob(); }
    } reset{*this};
    QTemporaryFile* spool = spool_.get();
    const std::vector<QFont>& fonts = fonts_;
    const QString name = PrinterName();

    if (!spool->flush() || !spool->seek(0))
        throw PrinterError("The print job could not be read back: " + spool->errorString().toStdString());
    QPainter painter;
    if (!painter.begin(&printer_))
        throw PrinterError(name.isEmpty() ? std::string("The print job could not be started.")
                                          : "The printer " + name.toStdString() + " could not start the print job.");
    const double scale = printer_.resolution() / kTwipsPerInch;
    int current = -1;
    double ascent = 0.0;
    std::string text;
    for (;;) {
        double position[2];
        std::int32_t header[2];
        if (spool->read(reinterpret_cast<char*>(position), sizeof position) != sizeof position)
            break;
        if (spool->read(reinterpret_cast<char*>(header), sizeof header) != sizeof header)
            throw PrinterError("The print job could not be read back.");
        if (header[0] < 0) {
            printer_.newPage();
            continue;
        }
        text.resize(static_cast<std::size_t>(header[1]));
        if (spool->read(text.data(), header[1]) != header[1])
            throw PrinterError("The print job could not be read back.");
        if (header[0] != current) {
            current = header[0];
            painter.setFont(fonts.at(static_cast<std::size_t>(current)));
            ascent = QFontMetricsF(painter.font(), &printer_).ascent();
        }
        painter.drawText(QPointF(position[0] * scale, position[1] * scale + ascent), DocumentText(text));
    }
    if (!painter.end())
        throw PrinterError("The print job could not be completed.");
}

Printer& ActivePrinter()
{
    if (installedPrinter != nullptr)
        return *installedPrinter;
    if (systemPrinter == nullptr) {
        systemPrinter = new QtPrinter();
        // The QPrinter must go before the application object does.
        qAddPostRoutine([] {
            delete systemPrinter;
            systemPrinter = nullptr;
        });
    }
    return *systemPrinter;
}

Printer* SetPrinter(Printer* printer)
{
    Printer* previous = installedPrinter;
    installedPrinter = printer;
    return previous;
}

} // namespace calverdon
