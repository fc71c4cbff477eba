#include "ui/detail/detailcommands.h"

#include "core/files/saveprogress.h"
#include "core/jobs/canceltoken.h"
#include "core/printing/gridprint.h"
#include "core/program/message.h"
#include "core/schedule/csv.h"
#include "ui/jobs/longjob.h"
#include "ui/jobs/progress.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/qtext.h"
#include "ui/printing/qtprinter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPointer>

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace calverdon {
namespace {

// The report of a failed Save As: the failure's description after the words the window says.
Message SaveFailure(const std::exception& failure)
{
    return WarningMessage(std::string("Error saving detail grid to file. ") + failure.what(), "Error!");
}

// Thrown from a save's progress step when the program exits meanwhile: the file being
// written is dropped and the old one stays.
struct SaveAbandoned {};

void SaveFile(QWidget* window, const DetailView& view, const std::string& path, SaveForm form,
              const SaveProgressBar& bar)
{
    auto hide = [&] {
        bar.box->hide();
        bar.label->hide();
    };
    // The save has no wait window and no Cancel; its token is there for the end of the
    // program to reach it.
    const CancelToken token;
    try {
        DrawProgress(bar.box, 0.0F);
        bar.box->show();
        bar.label->show();
        bar.label->setText(QStringLiteral("Saving File"));
        bar.label->repaint();
        const SaveProgress progress = [&bar](float fraction) { DrawProgress(bar.box, fraction); };
        // The windows repaint at every step of the bar and every 16 ms between them, so that a
        // file of millions of lines never leaves them unanswered for long; what the user types
        // or clicks meanwhile waits until the file is saved.
        const SaveEvents events{[&token] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (token.Exiting())
                throw SaveAbandoned{};
        }};
        // The report has a line for each row of the table, as the CSV file has.
        SaveWithProgress(
            path, view.Table().RowCount(),
            [&](SaveBuffer& out, const SaveSteps& steps) {
                if (form == SaveForm::Csv)
                    WriteCsv(out, view.Table(), steps);
                else
                    view.WriteReport(out, steps);
            },
            progress, events);
        hide();
    } catch (const SaveAbandoned&) {
        hide();
    } catch (const std::exception& failure) {
        hide();
        ShowMessage(window, SaveFailure(failure));
    }
}

void SavePdf(QWidget* window, const DetailView& view, const std::string& path)
{
    RunLongJob(window, window, [&](JobWait& wait) -> std::optional<Message> {
        try {
            const std::unique_ptr<QtPrinter> pdf = QtPrinter::ToPdf(PathText(path), Q(view.Title()));
            view.PrintPages(*pdf, wait);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return SaveFailure(failure);
        }
    });
}

} // namespace

void SaveDetailView(QWidget* window, const DetailView& view, const std::string& path, SaveForm form,
                    const SaveProgressBar& bar)
{
    if (form == SaveForm::Pdf)
        SavePdf(window, view, path);
    else
        SaveFile(window, view, path, form, bar);
}

void PrintDetailView(QWidget* window, const DetailView& view)
{
    RunLongJob(window, window, [&](JobWait& wait) -> std::optional<Message> {
        try {
            view.PrintPages(ActivePrinter(), wait);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return PrintGridFailure(failure);
        }
    });
}

std::vector<RowSpan> SelectedRows(const QAbstractItemView* rows)
{
    std::vector<RowSpan> spans;
    if (rows == nullptr || rows->selectionModel() == nullptr)
        return spans;
    for (const QItemSelectionRange& range : rows->selectionModel()->selection())
        if (range.isValid())
            spans.push_back({static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.height())});
    return MergeRowSpans(std::move(spans));
}

void CopyDetailView(QWidget* window, const DetailView& view, const QAbstractItemView* rows)
{
    const QPointer<QWidget> parent(window);
    const std::vector<RowSpan> spans = SelectedRows(rows);
    try {
        const PlainTable& table = view.ClipboardTable();
        std::optional<std::string> text;
        std::string html;
        if (!CopyShowsWait(table, spans)) {
            text = RowsText(table, spans);
            html = RowsHtml(table, view.Table(), spans);
        } else {
            // The wait window is the print jobs' one: not while one of them runs. A copy this
            // long goes as text alone, a fraction of the size of its HTML.
            RunLongJob(window, window, [&](JobWait& wait) -> std::optional<Message> {
                text = CopyRowsText(table, spans, wait);
                return std::nullopt;
            });
        }
        if (!text)
            return; // refused, or cancelled
        // The bytes as they are: the clipboard hands UTF-8 text over without a copy in
        // another form.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), QByteArray::fromStdString(*text));
        if (!html.empty())
            data->setData(QStringLiteral("text/html"), QByteArray::fromStdString(html));
        QApplication::clipboard()->setMimeData(data);
    } catch (const std::exception& failure) {
        const bool memory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
        ShowMessage(parent.data(),
                    WarningMessage(std::string("Error copying detail grid. ")
                                       + (memory ? "There is not enough memory for the copy." : failure.what()),
                                   "Error!"));
    }
}

} // namespace calverdon
