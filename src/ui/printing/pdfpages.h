#pragma once
// A print job's pages drawn into a PDF as the job goes, one page at a time, each page's
// bytes passed on as it is done: to the spool file handed to the print service once the job
// is complete, or to a PDF file of the user's saved as every file is (SafeSave). The bytes
// go through the program's own hands, so that a failure to keep them (a full disk) is
// reported with its reason, which the PDF writer itself would not notice.

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

class QPdfWriter;

namespace calverdon {

class PdfPages {
public:
    // Takes the PDF's bytes in order; throws, with the reason, when it cannot keep them.
    using Sink = std::function<void(std::string_view bytes)>;

    // Starts a PDF with pages of `layout` at `resolution` dots per inch, titled `title` and
    // made by Calverdon, as a PDF reader shows it. Throws PrinterError when it cannot be
    // started.
    PdfPages(Sink sink, const QPageLayout& layout, int resolution, const QString& title = QString());
    // A PDF not finished is dropped: no more of it goes to the sink.
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // Draws `text` in `font` on the current page, its top left at `topLeft` (device pixels,
    // from the top left of the printable area).
    void DrawText(const QPointF& topLeft, const QFont& font, const QString& text);
    // Ends the current page, whose bytes go on, and begins the next one. Throws the sink's
    // failure.
    void NewPage();
    // Completes the PDF: all its bytes have gone to the sink. Throws the sink's failure.
    void Finish();

private:
    class Output;

    void Drop() noexcept;
    void CheckOutput();

    std::unique_ptr<Output> output_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont font_;
    double ascent_ = 0.0; // of font_, in device pixels
    bool fontSet_ = false;
};

} // namespace calverdon
