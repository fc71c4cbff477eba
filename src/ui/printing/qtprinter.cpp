#include "ui/printing/qtprinter.h"

#include "core/files/filedescriptor.h"
#include "core/files/safesave.h"
#include "ui/kit/qtext.h"
#include "ui/printing/pdfpages.h"
#include "ui/printing/printerchoice.h"
#include "ui/printing/printservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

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
        UsePrintersPages();
    } else if (!printer_.printerName().isEmpty()) {
        // Qt has chosen the default printer already.
        TakePaper(printer_, PaperOf(QPrinterInfo::printerInfo(printer_.printerName())));
    }
    printer_.setPageOrientation(QPageLayout::Portrait);
}

void QtPrinter::TakePaper(QPrinter& printer, const QPageSize& paper)
{
    // Qt starts every printer on A4, whatever paper the printer is set up with; a job is
    // printed on the paper chosen for the printer, else on the one it takes by default, as
    // from any other program (PaperOf).
    if (paper.isValid())
        printer.setPageSize(paper);
}

void QtPrinter::UsePrintersPages()
{
    // The pages of the printer in use as a print job gets them (paper, margins, resolution):
    // a PDF file holds the very pages that printing puts on paper.
    const QPrinterInfo info = QPrinterInfo::printerInfo(PrinterInUse());
    if (info.isNull())
        return;
    QPrinter native(info, QPrinter::HighResolution);
    TakePaper(native, PaperOf(info));
    if (native.isValid() && native.outputFormat() == QPrinter::NativeFormat) {
        printer_.setResolution(native.resolution());
        printer_.setPageLayout(native.pageLayout());
    }
}

std::unique_ptr<QtPrinter> QtPrinter::ToPdf(const QString& path, const QString& title)
{
    std::unique_ptr<QtPrinter> printer(new QtPrinter(Target::Pdf, path));
    printer->pdfTitle_ = title;
    return printer;
}

QtPrinter::~QtPrinter() = default;

QString QtPrinter::PrinterName() const
{
    return target_ == Target::System ? printer_.printerName() : QString();
}

QPrinter& QtPrinter::Device()
{
    if (target_ == Target::System && !jobStarted_) {
        // The printer or its paper may have changed since the last job (a printer added,
        // another one chosen as default or in File > Printer...).
        const QString name = PrinterInUse();
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        const QPageSize paper = info.isNull() ? QPageSize() : PaperOf(info);
        if (name != printer_.printerName()
            || (paper.isValid() && !paper.isEquivalentTo(printer_.pageLayout().pageSize()))) {
            if (!info.isNull())
                printer_.setOutputFormat(QPrinter::NativeFormat);
            printer_.setPrinterName(info.isNull() ? QString() : name);
            if (!info.isNull())
                TakePaper(printer_, paper);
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

// The spool file of a job for the system printer, in the temporary folder. Its name is
// removed as soon as it is made: the file lives as long as the job holds it open, and
// nothing of it stays behind, however the program ends.
class SpoolFile {
public:
    SpoolFile()
    {
        std::string path = PathBytes(QDir::temp().filePath(QStringLiteral("calverdon-print-XXXXXX")));
        fd_ = FileDescriptor(::mkostemp(path.data(), O_CLOEXEC));
        if (!fd_.IsOpen())
            Fail(errno);
        ::unlink(path.c_str());
    }

    int Descriptor() const { return fd_.get(); }

    void Write(std::string_view bytes)
    {
        if (const int error = WriteAll(fd_.get(), bytes); error != 0)
            Fail(error);
    }

private:
    [[noreturn]] static void Fail(int error)
    {
        throw PrinterError("The print job could not be kept: " + std::generic_category().message(error) + ".");
    }

    FileDescriptor fd_;
};

void QtPrinter::StartJob()
{
    if (jobStarted_)
        return;
    QPrinter& device = Device();
    if (target_ == Target::System
        && (device.printerName().isEmpty() || device.outputFormat() != QPrinter::NativeFormat)) {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            throw NoPrinterError();
        if (ChosenPrinter())
            throw PrinterError("The printer " + ChosenPrinter()->printer.toStdString()
                               + " is no longer installed.  Choose another with File > Printer....");
        throw PrinterError("No default printer is chosen.");
    }
    if (target_ == Target::System) {
        spool_ = std::make_unique<SpoolFile>();
        pages_ = std::make_unique<PdfPages>([this](std::string_view bytes) { spool_->Write(bytes); },
                                            device.pageLayout(), device.resolution());
    } else {
        saved_ = std::make_unique<SafeSave>(PathBytes(pdfPath_));
        pages_ = std::make_unique<PdfPages>([this](std::string_view bytes) { saved_->Write(bytes); },
                                            device.pageLayout(), device.resolution(), pdfTitle_);
    }
    jobStarted_ = true;
    page_ = 1;
}

QString QtPrinter::ReachingThePaper(QString text)
{
    // A line is drawn without wrapping, and what lies past the paper's right edge is never
    // seen. Qt lays out every character it is given: a line of millions of characters (a
    // document of one long line) would take it seconds without a look at Cancel, or more
    // memory than there is. Pieces of growing length are measured until one reaches past the
    // paper, wherever the line starts on it; a short line is drawn as it is, unmeasured.
    constexpr qsizetype kUnmeasured = 512;
    if (text.size() <= kUnmeasured)
        return text;
    const double paper = printer_.pageLayout().fullRectPixels(printer_.resolution()).width();
    for (qsizetype length = kUnmeasured; length < text.size(); length *= 2) {
        // The piece alone: given the whole text, Qt would analyse all of it first.
        if (Metrics().horizontalAdvance(text.left(length)) > paper) {
            text.truncate(length);
            break;
        }
    }
    return text;
}

void QtPrinter::PrintLine(std::string_view text)
{
    StartJob();
    if (!font_)
        font_ = std::make_unique<QFont>(CurrentFont());
    const double height = TextHeight(text);
    const double scale = printer_.resolution() / kTwipsPerInch;
    pages_->DrawText(QPointF(x_ * scale, y_ * scale), *font_, ReachingThePaper(DocumentText(text)));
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
    // The pages first: they may still write to the file, which then goes, unless complete.
    pages_.reset();
    spool_.reset();
    saved_.reset();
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
    // The print queue lists the job under the program's name.
    request.title = QCoreApplication::applicationName().toStdString();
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
    return SubmitToPrintService(request, spool_->Descriptor(), stillWanted);
}

bool QtPrinter::EndDoc(const std::function<bool()>& stillWanted)
{
    // A PDF file is written even for a job without a line (an empty document): one blank
    // page, as an empty file saved is a file.
    if (!jobStarted_ && target_ == Target::Pdf)
        StartJob();
    if (!jobStarted_)
        return true;
    // The job is over whatever happens below: the next output starts a new one.
    struct Reset {
        QtPrinter& printer;
        ~Reset() { printer.ResetJob(); }
    } reset{*this};

    pages_->Finish();
    if (stillWanted && !stillWanted())
        return false; // withdrawn: the file goes with the job
    if (target_ == Target::System)
        return Submit(stillWanted); // the service keeps a copy: the spool file goes with the job
    if (!stillWanted) {
        saved_->Commit();
        return true;
    }
    // A file of thousands of pages can take seconds to reach the disk: the windows go on
    // answering meanwhile, and a Cancel then still leaves no file.
    struct Withdrawn {};
    try {
        saved_->Commit([&stillWanted] {
            if (!stillWanted())
                throw Withdrawn{};
        });
    } catch (const Withdrawn&) {
        return false;
    }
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
