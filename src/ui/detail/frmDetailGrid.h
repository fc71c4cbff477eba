#pragma once
// The Detail window: the period-by-period schedule of the calculator's last result in a
// six-column grid, saved as a text report, a CSV or a PDF file from its File menu, printed,
// and copied to the clipboard from its Edit menu. Its View menu shows instead the schedule's
// yearly totals in a grid of the same look, or the balance chart.

#include "core/detail/detailview.h"
#include "core/detail/yearlyview.h"
#include "core/saveas/savetypes.h"
#include "core/format/formats.h"
#include "core/schedule/schedule.h"
#include "core/schedule/yearlytotals.h"
#include "core/tvm/tvmvalues.h"
#include "ui/detail/detailpanes.h"

#include "ui/kit/controls.h"

#include <QMainWindow>

#include <string>
#include <string_view>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace calverdon {

class PictureBox;
class ScheduleModel;

class frmDetailGrid : public QMainWindow {
    Q_OBJECT
public:
    frmDetailGrid();
    ~frmDetailGrid() override;

    // Takes the values as the calculator shows them: each read back from its display text.
    void SetParam(double iPV, double iFV, double iPMT, double iPeriods, double iPeryr, double iInterestRate,
                  bool iBeginMode);

    // Builds the schedule into the grid, with the progress window and Cancel for two rows
    // or more. True when the grid is complete; a failure is reported here.
    [[nodiscard]] bool LoadDetailGrid();

    // Writes the text report of the view shown (the schedule or its years), with progress
    // in picStatusBar; a failure is reported here.
    void SaveGridToFile(const std::string& path);
    // Writes the view shown to `path` in `form` (the report, CSV, or the printed pages as
    // PDF; the chart as a PNG image); a failure is reported here.
    void SaveViewToFile(const std::string& path, SaveForm form);

    // Number of grid rows, the header row included: the periods are rows 1 to
    // GridRowCount() - 1.
    long long GridRowCount() const { return static_cast<long long>(rows_.size()) + 1; }
    // The text of a cell: row 0 holds the headings (their two lines separated by CR).
    std::string CellText(long long row, int column) const;
    const ScheduleRows& Rows() const { return rows_; }

    // Shows a pane, as its item in the View menu does.
    void ShowPane(DetailPane pane);
    DetailPane Pane() const;

    double Peryr() const { return terms_.Peryr; }
    double InterestRate() const { return terms_.InterestRate; }
    bool BeginMode() const { return terms_.BeginMode; }
    const ScheduleTerms& Terms() const { return terms_; }
    const NumberLocale& Locale() const { return locale_; }

signals:
    // cmdPrint or mnuPrint was chosen.
    void printRequested();
    // The window was closed, by any means.
    void closed();

protected:
    // While the window is disabled (a print job runs from it) or a file is saved from it, it
    // cannot be closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void SaveAs();
    // The print command: the schedule in landscape, with this window disabled meanwhile.
    void Print();
    // Edit > Copy: the rows selected (all when none is) as tab-separated text.
    void Copy();

    // The commands that the pane shown offers: no Print and no Select All for the chart.
    void PaneShown(DetailPane pane);
    // The view shown, on which Save As, Print and Copy work, and the widget whose rows the
    // user selects in it (none for the chart).
    const DetailView& ShownView() const;
    QAbstractItemView* ShownRows() const;

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    QLabel* lblStatusBar = nullptr;
    PictureBox* picStatusBar = nullptr;
    QTableView* grdDetail = nullptr;
    FileMenu fileMenu_; // mnuFile with mnuSaveAs, mnuSep1, mnuPrint, mnuSep2, mnuClose
    QMenu* mnuEdit = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuSelectAll = nullptr;
    DetailPanes* panes_ = nullptr; // mnuView, grdYearly and picChart
    bool saving_ = false; // a report or CSV file is written, with window events running

    ScheduleTerms terms_; // PV, FV, PMT, InterestRate, Periods, Peryr, BeginMode, TimingFactor
    ScheduleRows rows_;
    ScheduleModel* model_ = nullptr;
    NumberLocale locale_;
    ScheduleView scheduleView_{rows_, terms_, locale_};
    ScheduleYears years_; // counted when first shown
    YearlyView yearlyView_{years_, terms_, locale_};
};

// The calculator's Detail command: checks the displayed Periods, Periods/Year and Interest
// Rate, builds the schedule of `values` with the calculator disabled, and shows the Detail
// window with the calculator hidden until the Detail window closes.
void ShowDetailGrid(QWidget* calculator, const TvmValues& values);

} // namespace calverdon
