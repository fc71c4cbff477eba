#include "ui/documents/frmFileView.h"

#include "core/files/filebytes.h"
#include "core/files/filenames.h"
#include "core/program/buildsettings.h"
#include "ui/documents/documentcommands.h"
#include "ui/documents/findbar.h"
#include "ui/documents/frmComDialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"
#include "ui/printing/printerchoice.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <optional>

namespace calverdon {
namespace {

QPointer<frmFileView> theViewer;

// Save As offers the copy (first, and for every other name) and the printed pages.
constexpr std::array<SaveAsType, 3> kViewerSaveTypes = {kTextFiles, kPdfFiles, kAllFiles};

// A slice of the document is about as much as the text box takes in some ten milliseconds:
// it costs by the line as much as by the character.
constexpr qsizetype kSliceCharacters = 256 * 1024;
constexpr qsizetype kSliceLines = 2048;

} // namespace

QFont DocumentFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    if (QFontDatabase::families().contains(font.family()) || QFontInfo(font).fixedPitch())
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    return fixed;
}

frmFileView::frmFileView(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("frmFileView");
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    connect(this, &frmFileView::printRequested, this, &frmFileView::Print);

    LoadSize();
}

void frmFileView::Print()
{
    // A copy: another document may be opened in the viewer while this one prints.
    const std::string path = currentFilePath_;
    PrintDocumentCommand(this, openedFrom_.data(), path);
}

void frmFileView::LoadSize()
{
    // Most of the screen, border included, and centred.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QSize area = screen->geometry().size();
        const QSize border = frameGeometry().size() - size();
        resize(qRound(0.95 * area.width()) - border.width(), qRound(0.85 * area.height()) - border.height());
    }
    CenterForm(this);
}

void frmFileView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The border is known once the window is on the screen: the loading size counts it.
    if (!loaded_ && !event->spontaneous()) {
        loaded_ = true;
        if (frameGeometry().size() != size())
            LoadSize();
    }
}

void frmFileView::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    ApplyFormLook(this);

    cmdClose = MakeButton(client, "cmdClose", "&Close", TwipsRect(120, 150, 1095, 375));
    cmdPrint = MakeButton(client, "cmdPrint", "&Print", TwipsRect(1320, 150, 1095, 375));

    txtView = new QPlainTextEdit(client);
    txtView->setObjectName("txtView");
    txtView->setAccessibleName(QStringLiteral("Document"));
    txtView->setGeometry(TwipsRect(120, 720, 8415, 4935));
    txtView->setReadOnly(true);
    txtView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtView->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtView->setTabChangesFocus(true);
    txtView->setFont(DocumentFont());
    txtView->document()->setUndoRedoEnabled(false); // read-only: the history would copy the text
    QPalette white = txtView->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    txtView->setPalette(white);

    fileMenu_ = AddFileMenu(menuBar());
    // Find's row lies beside the buttons, the width of the text box to its right end.
    findBar_ = new FindBar(client, txtView, TwipsRect(2640, 150, 8535 - 2640, 375));
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName("mnuEdit");
    findBar_->AddCommands(mnuEdit);

    // The inner area below the menu bar has the layout's size until the window is loaded.
    resize(Px(8730), Px(5820) + menuBar()->sizeHint().height());

    setTabOrder(cmdClose, cmdPrint);
    setTabOrder(cmdPrint, txtView);
    setTabOrder(txtView, findBar_);

    fillTimer_ = new QTimer(this);
    fillTimer_->setInterval(0);
    connect(fillTimer_, &QTimer::timeout, this, &frmFileView::FillNextSlice);

    client->installEventFilter(this);
    txtView->installEventFilter(this);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fileMenu_.mnuClose, &QAction::triggered, this, &QWidget::close);
    connect(cmdPrint, &QPushButton::clicked, this, &frmFileView::printRequested);
    connect(fileMenu_.mnuPrint, &QAction::triggered, this, &frmFileView::printRequested);
    connect(fileMenu_.mnuSaveAs, &QAction::triggered, this, &frmFileView::SaveAs);
    connect(fileMenu_.mnuPrinter, &QAction::triggered, this, [this] { ChoosePrinterCommand(this); });
}

bool frmFileView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        FitTextBox();
    // A character composed from a dead key or a compose sequence, or typed through an input
    // method, comes as text to commit, which a read-only text box still takes in: the
    // document shown would change.
    if (watched == txtView && event->type() == QEvent::InputMethod)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void frmFileView::FitTextBox()
{
    // Equal margins left and right, and a bottom margin of a tenth of the top; a window too
    // small for that leaves the measure as it was.
    const QSize inner = centralWidget()->size();
    const QRect box = txtView->geometry();
    const int width = inner.width() - 2 * box.left();
    const double height = inner.height() - 1.1 * box.top();
    txtView->resize(width > 0 ? width : box.width(), height > 0 ? static_cast<int>(height) : box.height());
    findBar_->resize(std::max(box.left() + txtView->width() - findBar_->x(), 0), findBar_->height());
}

void frmFileView::SetParam(const std::string& iCurrentFilePath, QWidget* iOpenedFrom)
{
    currentFilePath_ = iCurrentFilePath;
    openedFrom_ = iOpenedFrom;
}

void frmFileView::ShowDocument(const QString& caption, const QString& text)
{
    fillTimer_->stop();
    filling_ = DisplaySlices(text);
    txtView->setPlainText(filling_.Next(kSliceCharacters, kSliceLines));
    setWindowTitle(caption);
    findBar_->ClearStatus();
    if (!filling_.AtEnd())
        fillTimer_->start();
}

bool frmFileView::IsFilling() const
{
    return fillTimer_->isActive();
}

void frmFileView::FillNextSlice()
{
    // Added at the end by a cursor of its own: the view, its cursor and a selection stay.
    QTextCursor end(txtView->document());
    end.movePosition(QTextCursor::End);
    end.insertText(filling_.Next(kSliceCharacters, kSliceLines));
    if (filling_.AtEnd()) {
        fillTimer_->stop();
        filling_ = DisplaySlices();
    }
}

void frmFileView::SaveAs()
{
    try {
        const std::optional<SaveAsTarget> target = frmComDialog::FileSaveAs(this, kViewerSaveTypes);
        repaint();
        if (!target)
            return;
        // The file on disk is copied or printed, not the text shown: cases appended since
        // the viewer was filled are in it, and no byte is changed by decoding. A copy: the
        // viewer may show another document before the PDF file is done.
        const std::string path = currentFilePath_;
        if (IsAnotherRunsLog(path))
            ThrowFileError(path, ENOENT);
        if (target->form == SaveForm::Pdf)
            SaveDocumentPdfCommand(this, openedFrom_.data(), path, target->path);
        else
            CopyFileBytes(path, target->path);
    } catch (const std::exception& failure) {
        ShowMessage(this, WarningMessage(std::string("Error saving file. ") + failure.what(), "Error!"));
    }
}

frmFileView* OpenFileView()
{
    return theViewer.data();
}

void ViewTextFile(const std::string& path, QWidget* from)
{
    if (IsAnotherRunsLog(path) || !IsReadableDocument(path)) {
        ShowMessage(from,
                    WarningMessage(path + " file not found! Contact the program author at E-mail address "
                                       + std::string(SupportEmail) + " for assistance.",
                                   "File not found!"));
        return;
    }
    try {
        const QString text = DocumentText(ReadDocumentBytes(path));
        if (theViewer.isNull())
            theViewer = new frmFileView;
        frmFileView* viewer = theViewer.data();
        viewer->ShowDocument(ViewerCaption(path), text);
        viewer->SetParam(path, from);
        if (viewer->isMinimized())
            viewer->showNormal();
        else
            viewer->show();
        viewer->raise();
        viewer->activateWindow();
    } catch (const std::exception& failure) {
        ShowMessage(from, WarningMessage(std::string("Error opening file. ") + failure.what(), "Error!"));
    }
}

} // namespace calverdon
