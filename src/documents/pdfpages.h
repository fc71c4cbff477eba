#pragma once
// A print job's pages drawn into a PDF file as the job goes, one page at a time: the spool
// file handed to the print service once the job is complete, or a PDF file of the user's.
// The file is written by the program itself, so that a failure to write it (a full disk)
// is reported with the system's reason, and a job discarded part way leaves no file.

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <memory>
#include <string>
#include <sys/types.h>

class QPdfWriter;

namespace calverdon {

class PdfPages {
public:
    // Starts a PDF in a new file named by `pathTemplate`, whose last six characters
    // "XXXXXX" are replaced to make the name unique, with permission bits `mode`; pages of
    // `layout` at `resolution` dots per inch. Throws PrinterError when the file cannot be
    // made.
    PdfPages(std::string pathTemplate, mode_t mode, const QPageLayout& layout, int resolution);
    // The file is deleted unless it was kept.
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // The file's name.
    const std::string& Path() const { return path_; }

    // Draws `text` in `font` on the current page, its top left at `topLeft` (device pixels,
    // from the top left of the printable area).
    void DrawText(const QPointF& topLeft, const QFont& font, const QString& text);
    // Ends the current page, which goes to the file, and begins the next one. Throws
    // PrinterError when the file could not be written.
    void NewPage();
    // Completes the file; with `durable`, its bytes are on disk when it returns. Throws
    // PrinterError when the file could not be written; the file is then deleted.
    void Finish(bool durable);
    // The complete file has been given another name or place: it is no longer deleted.
    void Keep() { kept_ = true; }
    // Stops the drawing and deletes the file.
    void Discard() noexcept;

private:
    class Output;

    [[noreturn]] void Fail(int error);
    void CheckOutput();

    std::string path_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont font_;
    double ascent_ = 0.0; // of font_, in device pixels
    bool fontSet_ = false;
    bool kept_ = false;
    bool discarded_ = false;
};

} // namespace calverdon
