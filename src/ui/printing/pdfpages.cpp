#include "ui/printing/pdfpages.h"

#include "core/printing/printer.h"
#include "core/program/globals.h"
#include "ui/kit/qtext.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPdfWriter>

#include <string>
#include <utility>

namespace calverdon {

// What the PDF writer writes to: its bytes are gathered and passed to the sink in large
// pieces. A failure of the sink is kept for the next look (it cannot pass through the
// writer), and from then on, as once dropping, bytes are taken and go nowhere.
class PdfPages::Output : public QIODevice {
public:
    explicit Output(Sink sink)
        : sink_(std::move(sink))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    // Rethrows the sink's failure, if there was one.
    void Check() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

    void Flush()
    {
        if (buffer_.empty() || dropping_ || failure_)
            return;
        try {
            sink_(buffer_);
        } catch (...) {
            failure_ = std::current_exception();
        }
        buffer_.clear();
    }

    void Drop()
    {
        dropping_ = true;
        buffer_.clear();
        buffer_.shrink_to_fit();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!dropping_ && !failure_) {
            buffer_.append(data, static_cast<std::size_t>(size));
            if (buffer_.size() >= kPiece)
                Flush();
        }
        return size;
    }

private:
    static constexpr std::size_t kPiece = 256 * 1024;

    Sink sink_;
    std::string buffer_;
    std::exception_ptr failure_;
    bool dropping_ = false;
};

PdfPages::PdfPages(Sink sink, const QPageLayout& layout, int resolution, const QString& title)
    : output_(std::make_unique<Output>(std::move(sink)))
    , writer_(std::make_unique<QPdfWriter>(output_.get()))
{
    writer_->setTitle(title);
    writer_->setCreator(Q(AppTitle));
    writer_->setResolution(resolution);
    writer_->setPageLayout(layout);
    if (!painter_.begin(writer_.get()))
        throw PrinterError("The print job could not be started.");
}

PdfPages::~PdfPages()
{
    Drop();
}

void PdfPages::Drop() noexcept
{
    output_->Drop();
    if (painter_.isActive())
        painter_.end(); // what it writes goes nowhere
}

void PdfPages::CheckOutput()
{
    try {
        output_->Check();
    } catch (...) {
        Drop();
        throw;
    }
}

void PdfPages::DrawText(const QPointF& topLeft, const QFont& font, const QString& text)
{
    if (!fontSet_ || font != font_) {
        font_ = font;
        fontSet_ = true;
        painter_.setFont(font_);
        ascent_ = QFontMetricsF(font_, writer_.get()).ascent();
    }
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent_), text);
}

void PdfPages::NewPage()
{
    writer_->newPage();
    CheckOutput();
}

void PdfPages::Finish()
{
    painter_.end();
    output_->Flush();
    CheckOutput();
}

} // namespace calverdon
