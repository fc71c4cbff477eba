/*
 * Runs the Detail window, from building a schedule to handing the calculator back. ShowDetailGrid
 * checks the request, then SetParam fills terms_ and LoadDetailGrid builds rows_ from them, in
 * that order. Save As, Print and Copy act on whichever pane DetailPanes holds as current. The
 * panes keep references to the window's own terms, rows and years, so these are refilled in place.
 * Window events run during a long build and during a save, so the calculator is disabled for the
 * one and closing is refused for the other.
 */
#include "ui/detail/frmDetailGrid.h"

#include "ui/detail/balancechart.h"
#include "ui/detail/chartpicture.h"
#include "ui/detail/detailcommands.h"
#include "ui/detail/detailpanes.h"
#include "ui/detail/schedulegrid.h"
#include "ui/detail/schedulemodel.h"
#include "ui/documents/frmComDialog.h"
#include "ui/jobs/frmStatusBar.h"
#include "ui/jobs/progress.h"
#include "ui/kit/controls.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/numberlocale.h"
#include "ui/kit/placement.h"
#include "ui/printing/printerchoice.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace calverdon {

// There is no parent, so hiding the calculator does not hide this window; ShowDetailGrid settles
// who deletes it.
frmDetailGrid::frmDetailGrid()
    : QMainWindow(nullptr,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint)
    , locale_(SystemNumberLocale())
{
    setObjectName("frmDetailGrid");
    setWindowTitle(QStringLiteral("Detail"));
    BuildControls();
    connect(this, &frmDetailGrid::printRequested, this, &frmDetailGrid::Print);
    // Centred last, because the window gets its size while BuildControls creates the panes.
    CenterForm(this);
}

// Qt deletes the child widgets in the base class destructor, after rows_, terms_ and years_ are
// gone, so a child must not read them while it is being destroyed.
frmDetailGrid::~frmDetailGrid() = default;

void frmDetailGrid::Print()
{
    PrintDetailView(this, ShownView());
}

void frmDetailGrid::Copy()
{
    if (panes_->Pane() == DetailPane::Chart)
        QApplication::clipboard()->setImage(panes_->Chart()->Picture());
    else
        CopyDetailView(this, ShownView(), ShownRows());
}

const DetailView& frmDetailGrid::ShownView() const
{
    // The years are sure to be counted here: DetailPanes::Show counts them before it makes this
    // pane the current one.
    if (panes_->Pane() == DetailPane::YearlyTotals)
        return yearlyView_;
    // The chart comes here too: a text, CSV or PDF save requested through SaveViewToFile while it
    // is shown writes the schedule.
    return scheduleView_;
}

QAbstractItemView* frmDetailGrid::ShownRows() const
{
    switch (panes_->Pane()) {
    case DetailPane::Periods:
        return grdDetail;
    case DetailPane::YearlyTotals:
        return panes_->YearlyGrid();
    default:
        return nullptr;
    }
}

void frmDetailGrid::PaneShown(DetailPane pane)
{
    // The chart has no printed form and no rows.
    const bool chart = pane == DetailPane::Chart;
    cmdPrint->setEnabled(!chart);
    fileMenu_.mnuPrint->setEnabled(!chart);
    // Also keeps the Select All handler from calling through the null pointer that ShownRows
    // returns for the chart.
    mnuSelectAll->setEnabled(!chart);
}

void frmDetailGrid::BuildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName("client");
    // Must come before DetailPanes is created, which takes the central widget as the parent of its
    // own panes.
    setCentralWidget(central);
    ApplyFormLook(this);

    cmdClose = MakeButton(central, "cmdClose", "&Close", TwipsRect(120, 120, 1095, 375));
    cmdPrint = MakeButton(central, "cmdPrint", "&Print", TwipsRect(1320, 120, 1095, 375));

    lblStatusBar = new QLabel(central);
    lblStatusBar->setObjectName("lblStatusBar");
    lblStatusBar->setGeometry(TwipsRect(4680, 180, 1215, 285));
    // Right-aligned to keep the caption beside the bar: the label ends at 4680 + 1215 = 5895 twips
    // and the bar begins at 6000.
    lblStatusBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStatusBar->hide();

    picStatusBar = new PictureBox(central);
    picStatusBar->setObjectName("picStatusBar");
    picStatusBar->setAccessibleName(QStringLiteral("Saving progress"));
    picStatusBar->setGeometry(TwipsRect(6000, 180, 1815, 285));
    picStatusBar->SetBackColor(kProgressBackColor);
    picStatusBar->SetForeColor(kProgressForeColor);
    picStatusBar->hide();

    grdDetail = new QTableView(central);
    model_ = new ScheduleModel(rows_, grdDetail);
    SetUpScheduleGrid(grdDetail, "grdDetail", "Schedule", model_);

    fileMenu_ = AddFileMenu(menuBar());
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName("mnuEdit");
    mnuCopy = mnuEdit->addAction(QStringLiteral("&Copy"));
    mnuCopy->setObjectName("mnuCopy");
    mnuCopy->setShortcut(QKeySequence::Copy);
    mnuSelectAll = mnuEdit->addAction(QStringLiteral("Select &All"));
    mnuSelectAll->setObjectName("mnuSelectAll");
    mnuSelectAll->setShortcut(QKeySequence::SelectAll);
    // Created after the File and Edit menus, so that View follows them in the menu bar and the
    // menu bar's height is known when the least window size is set.
    panes_ = new DetailPanes(this, grdDetail, rows_, terms_, years_);
    connect(panes_, &DetailPanes::shown, this, &frmDetailGrid::PaneShown);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fileMenu_.mnuClose, &QAction::triggered, this, &QWidget::close);
    // The button and the menu item both emit printRequested, which the constructor connects to
    // Print, so either one takes the same path.
    connect(cmdPrint, &QPushButton::clicked, this, &frmDetailGrid::printRequested);
    connect(fileMenu_.mnuPrint, &QAction::triggered, this, &frmDetailGrid::printRequested);
    connect(fileMenu_.mnuSaveAs, &QAction::triggered, this, &frmDetailGrid::SaveAs);
    connect(fileMenu_.mnuPrinter, &QAction::triggered, this, [this] { ChoosePrinterCommand(this); });
    connect(mnuCopy, &QAction::triggered, this, &frmDetailGrid::Copy);
    connect(mnuSelectAll, &QAction::triggered, this, [this] { ShownRows()->selectAll(); });
}

void frmDetailGrid::ShowPane(DetailPane pane)
{
    panes_->Show(pane);
}

DetailPane frmDetailGrid::Pane() const
{
    return panes_->Pane();
}

void frmDetailGrid::SetParam(double iPV, double iFV, double iPMT, double iPeriods, double iPeryr, double iInterestRate,
                             bool iBeginMode)
{
    // DetailPanes counts the years and gives the chart its schedule only once, so the terms must
    // be final before either pane is first shown.
    terms_ = ReadBackTerms(iPV, iFV, iPMT, iPeriods, iPeryr, iInterestRate, iBeginMode, locale_);
}

bool frmDetailGrid::LoadDetailGrid()
{
    std::unique_ptr<frmStatusBar> progress;
    bool busy = false;
    // Each way out calls this. The busy flag pairs one restore with one override, since Qt keeps
    // override cursors on a stack.
    auto finish = [&] {
        progress.reset(); // closes frmStatusBar
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        busy = false;
    };

    try {
        const long long rows = ScheduleRowCount(terms_.Periods);
        long long step = 0;
        if (!ShowsBuildProgress(rows)) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            busy = true;
        } else {
            step = BuildProgressStep(rows);
            progress = std::make_unique<frmStatusBar>();
            DrawProgress(progress->picStatusBar, 0.0F);
            progress->show();
            // Lets the progress window paint before the build takes over the thread.
            QCoreApplication::processEvents();
        }

        // The callback uses progress without a check: that window exists only in the branch that
        // sets step, while a short build leaves step at 0.
        const bool complete = BuildScheduleRows(terms_, rows, locale_, rows_, step, [&](long long built) {
            // Divided as doubles, since whole-number division would give 0 until the end: 250 rows
            // built of 1000 draw the bar at 0.25.
            DrawProgress(progress->picStatusBar,
                         static_cast<float>(static_cast<double>(built) / static_cast<double>(rows)));
            // Events run before the token is read, so a Cancel click already waiting stops the
            // build at this step.
            QCoreApplication::processEvents();
            return !progress->Token().StopRequested();
        });
        if (!complete) {
            // The window and its token go together; the cancel needs no answer.
            rows_.Clear();
            finish();
            return false;
        }
        if (progress)
            DrawProgress(progress->picStatusBar, 1.0F);
        model_->Reload();
        // Needs the reloaded model, as the column is fitted to the last row.
        FitColumnToLastRow(grdDetail, 0, kPeriodColumnTwips);
        finish();
        return true;
    } catch (const std::exception& failure) {
        rows_.Clear();
        model_->Reload();
        // The progress window and the wait cursor go before the message box is shown.
        finish();
        // The text of a bad_alloc is up to the library and says little to a user, so it is
        // replaced.
        const bool memory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
        ShowMessage(this,
                    WarningMessage(std::string("Error loading detail grid. ")
                                       + (memory ? "There is not enough memory for the schedule." : failure.what()),
                                   "Grid Error"));
        return false;
    }
}

std::string frmDetailGrid::CellText(long long row, int column) const
{
    if (row == 0)
        return std::string(kScheduleHeadings[static_cast<std::size_t>(column)]);
    // Grid row 1 is schedule row 0, so grid row 3 reads index 2; the caller keeps row below
    // GridRowCount() and column within the headings.
    return rows_.CellText(static_cast<std::size_t>(row - 1), column);
}

void frmDetailGrid::SaveAs()
{
    const SaveAsTypes types = panes_->Pane() == DetailPane::Chart ? SaveAsTypes(kChartSaveTypes)
                                                                  : SaveAsTypes(kDetailSaveTypes);
    const std::optional<SaveAsTarget> target = frmComDialog::FileSaveAs(this, types);
    repaint(); // the dialog has just covered the window
    // Without a target nothing is written.
    if (target)
        SaveViewToFile(target->path, target->form);
}

void frmDetailGrid::SaveGridToFile(const std::string& path)
{
    SaveViewToFile(path, SaveForm::Text);
}

void frmDetailGrid::SaveViewToFile(const std::string& path, SaveForm form)
{
    if (form == SaveForm::Png) {
        SaveChartPicture(this, *panes_->Chart(), path);
        return;
    }
    // Set back on return and on an exception alike, so a failed save cannot leave the window
    // impossible to close.
    const QScopedValueRollback<bool> saving(saving_, true);
    SaveDetailView(this, ShownView(), path, form, {lblStatusBar, picStatusBar});
}

void frmDetailGrid::closeEvent(QCloseEvent* event)
{
    // The window deletes itself on close, so closing it in the middle of a save or print job would
    // destroy the view and widgets still in use.
    if (!isEnabled() || saving_) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted from inside the close event, so the calculator is back on screen before Qt hides
    // this window.
    emit closed();
}

void ShowDetailGrid(QWidget* calculator, const TvmValues& values)
{
    std::unique_ptr<frmDetailGrid> detail;
    try {
        if (const std::optional<Message> refused = CheckDetailRequest(values, SystemNumberLocale())) {
            ShowMessage(calculator, *refused);
            return;
        }
        // The build runs window events; a disabled calculator takes no clicks or keys that could
        // start a second request meanwhile.
        calculator->setEnabled(false);
        detail = std::make_unique<frmDetailGrid>();
        detail->SetParam(values.PV, values.FV, values.PMT, values.Periods, values.Peryr, values.InterestRate,
                         values.BeginMode);
        if (detail->LoadDetailGrid()) {
            // Ownership passes from the pointer to Qt's delete on close; keeping both would delete
            // the window twice.
            frmDetailGrid* shown = detail.release();
            shown->setAttribute(Qt::WA_DeleteOnClose);
            // With the calculator as context object, Qt drops the connection if the calculator is
            // destroyed first.
            QObject::connect(shown, &frmDetailGrid::closed, calculator, [calculator] {
                calculator->setEnabled(true);
                calculator->show();
                calculator->activateWindow();
            });
            shown->show();
            shown->activateWindow(); // the keyboard goes on in the Detail window
            calculator->hide();
        } else {
            detail.reset();
        }
        // Reached after success, cancel and a reported failure; on success the calculator is
        // enabled but hidden.
        calculator->setEnabled(true);
    } catch (const std::exception& failure) {
        detail.reset();
        // Enabled first: a message box over a disabled window could not be answered.
        calculator->setEnabled(true);
        calculator->show();
        ShowMessage(calculator,
                    WarningMessage(std::string("Error loading detail grid. ") + failure.what(), "Grid Error"));
    }
}

} // namespace calverdon
