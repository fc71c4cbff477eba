#include "documents/qtprinter.h"

#include "app/qtext.h"
#include "documents/pdfpages.h"
#include "documents/printservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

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
    , pdfPath_(pdfPath)
    , printer_(QPrinter::HighResolution)
    , fontName_(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString())
{
    if (target_ == Target::Pdf) {
        printer_.setOutputFormat(QPrinter::PdfFormat); // measures and lays out the pages only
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
    font_.reset();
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

std::string QtPrinter::PdfTarget() const
{
    // A link is followed, so that the file it names is the one replaced.
    const QFileInfo target(pdfPath_);
    QString path = target.absoluteFilePath();
    if (target.isSymLink())
        path = target.exists() ? target.canonicalFilePath() : target.symLinkTarget();
    return QFile::encodeName(path).toStdString();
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
    if (target_ == Target::System) {
        // Kept private to the user until it is handed over.
        const QString spool = QDir::temp().filePath(QStringLiteral("calverdon-print-XXXXXX"));
        pages_ = std::make_unique<PdfPages>(QFile::encodeName(spool).toStdString(), 0600, device.pageLayout(),
                                            device.resolution());
    } else {
        // Beside the file it is to replace, which keeps its permissions; a new file gets
        // those of the user's files.
        const std::string target = PdfTarget();
        struct stat existing {};
        mode_t mode = 0;
        if (::stat(target.c_str(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            mode = ::umask(0); // read, and put back at once
            ::umask(mode);
            mode = 0666 & ~mode;
        }
        const std::size_t slash = target.rfind('/');
        const std::string spool = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + "-XXXXXX";
        pages_ = std::make_unique<PdfPages>(spool, mode, device.pageLayout(), device.resolution());
    }
    jobStarted_ = true;
    page_ = 1;
}

void QtPrinter::PrintLine(std::string_view text)
{
    StartJob();
    if (!font_)
        font_ = std::make_unique<QFont>(CurrentFont());
    const double height = TextHeight(text);
    const double scale = printer_.resolution() / kTwipsPerInch;
    pages_->DrawText(QPointF(x_ * scale, y_ * scale), *font_, DocumentText(text));
    x_ = 0.0;
    y_ += height;
}

void QtPrinter::NewPage()
{
    StartJob();
    pages_->NewPage();
    ++page_;
    x_ = 0.0;
    y_ = 0.0;
}

void QtPrinter::ResetJob()
{
    jobStarted_ = false;
    pages_.reset(); // deletes the job's file, unless it took the place of a PDF file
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

bool QtPrinter::Submit(const std::function<bool()>& stillWanted)
{
    // The options Qt's own print engine gives a job of these pages, so that the service
    // prints them as it always has: the paper, the sides, and for landscape pages
    // "landscape" off, since they are laid out in landscape already and are not to be
    // turned.
    PrintRequest request;
    request.printer = PrinterName().toStdString();
    request.options.emplace_back("media", printer_.pageLayout().pageSize().key().toStdString());
    const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
    switch (printer_.duplex()) {
    case QPrinter::DuplexAuto:
        request.options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        request.options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        request.options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        request.options.emplace_back("sides", "one-sided");
        break;
    }
    if (landscape)
        request.options.emplace_back("landscape", "false");
    return SubmitToPrintService(request, pages_->Path(), stillWanted);
}

bool QtPrinter::EndDoc(const std::function<bool()>& stillWanted)
{
    if (!jobStarted_)
        return true;
    // The job is over whatever happens below: the next output starts a new one.
    struct Reset {
        QtPrinter& printer;
        ~Reset() { printer.ResetJob(); }
    } reset{*this};

    pages_->Finish(target_ == Target::Pdf);
    if (stillWanted && !stillWanted())
        return false; // withdrawn: the file goes with the job
    if (target_ == Target::System)
        return Submit(stillWanted); // the service keeps a copy: the file goes with the job
    const std::string target = PdfTarget();
    if (::rename(pages_->Path().c_str(), target.c_str()) != 0)
        throw PrinterError("The PDF file " + target + " could not be written: " + std::generic_category().message(errno)
                           + ".");
    pages_->Keep();
    return true;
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
