/*
 * Draws a print job's text through a QPainter onto a QPdfWriter, whose bytes pass through Output
 * into a uniquely named file. NewPage and Finish ask Output for a stored error and, if there is
 * one, delete the file and throw PrinterError. Finish comes after all drawing, and Keep after the
 * file has its final name; without Keep the destructor deletes it.
 */
#include "documents/pdfpages.h"

#include "documents/printer.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPdfWriter>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace calverdon {

// The file the PDF writer writes to: its bytes are gathered and written out in large
// pieces, and the first failure's reason is kept (the writer itself would not notice it).
// Once discarding, it takes bytes without writing them.
class PdfPages::Output : public QIODevice {
public:
    explicit Output(int fd)
        : fd_(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Output() override { CloseFile(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool isSequential() const override { return true; }

    // The system's error number of the first failure, or 0.
    int Error() const { return error_; }

    // A short write only moves the position on: of 262144 bytes with 100000 taken, the next turn
    // offers the other 162144.
    void Flush()
    {
        const char* data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0 && error_ == 0) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A write that returns 0 sets no errno, and trying again could loop for ever, so
                // it counts as a full disk.
                error_ = written < 0 ? errno : ENOSPC;
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        buffer_.clear();
    }

    // Flushes the bytes to disk and closes the file.
    void Complete(bool durable)
    {
        Flush();
        if (error_ == 0 && durable && ::fsync(fd_) != 0)
            error_ = errno;
        // fd_ is cleared before the close, so that a later CloseFile cannot close a number since
        // given to another file.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && error_ == 0 && errno != EINTR)
            error_ = errno;
    }

    void Discarding()
    {
        discarding_ = true;
        buffer_.clear();
        buffer_.shrink_to_fit();
    }

    void CloseFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!discarding_ && error_ == 0) {
            buffer_.append(data, static_cast<std::size_t>(size));
            if (buffer_.size() >= kChunk)
                Flush();
        }
        return size;
    }

private:
    static constexpr std::size_t kChunk = 256 * 1024;

    int fd_;
    std::string buffer_;
    int error_ = 0;
    bool discarding_ = false;
};

PdfPages::PdfPages(std::string pathTemplate, mode_t mode, const QPageLayout& layout, int resolution)
    : path_(std::move(pathTemplate))
{
    const int fd = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        path_.clear(); // no file was made
        Fail(error);
    }
    output_ = std::make_unique<Output>(fd);
    if (::fchmod(fd, mode) != 0)
        Fail(errno);
    writer_ = std::make_unique<QPdfWriter>(output_.get());
    writer_->setResolution(resolution);
    writer_->setPageLayout(layout);
    if (!painter_.begin(writer_.get())) {
        // The destructor does not run when a constructor throws, so the file has to be deleted
        // here.
        Discard();
        throw PrinterError("The print job could not be started.");
    }
}

PdfPages::~PdfPages()
{
    if (!kept_)
        Discard();
}

void PdfPages::Fail(int error)
{
    const std::string reason = std::generic_category().message(error);
    Discard();
    throw PrinterError("The print job could not be kept: " + reason + ".");
}

void PdfPages::CheckOutput()
{
    if (output_->Error() != 0)
        Fail(output_->Error());
}

void PdfPages::DrawText(const QPointF& topLeft, const QFont& font, const QString& text)
{
    // fontSet_ covers the first call, where a font equal to the default font_ would otherwise
    // leave ascent_ at 0.
    if (!fontSet_ || font != font_) {
        font_ = font;
        fontSet_ = true;
        painter_.setFont(font_);
        ascent_ = QFontMetricsF(font_, writer_.get()).ascent();
    }
    // drawText takes the baseline, not the top: a top of 100 and an ascent of 80 draw at 180.
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent_), text);
}

void PdfPages::NewPage()
{
    writer_->newPage();
    CheckOutput();
}

void PdfPages::Finish(bool durable)
{
    // Ending the painter makes the writer put out the rest of the PDF, so it must precede the last
    // flush and close.
    painter_.end();
    output_->Complete(durable);
    CheckOutput();
}

void PdfPages::Discard() noexcept
{
    if (discarded_)
        return;
    discarded_ = true;
    // Ending the painter still produces output, so Output is told to drop it first; the descriptor
    // closes only afterwards.
    if (output_)
        output_->Discarding();
    if (painter_.isActive())
        painter_.end();
    if (output_)
        output_->CloseFile();
    if (!path_.empty())
        ::unlink(path_.c_str());
}

} // namespace calverdon
