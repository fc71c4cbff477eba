#pragma once
// The calculator window: six entry boxes, five solve buttons, Begin/End timing and the
// read-only total interest.

#include "core/format/formats.h"
#include "core/tvm/inputs.h"
#include "core/tvm/tvmvalues.h"

#include <QMainWindow>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace calverdon {

class frmCalverdo : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCalverdo(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Quantity { PV, FV, PMT, Periods, Rate };

    void BuildControls();
    void ClearFields();
    void ClearSolveFlags();
    void UpdateTimingTabStop();
    bool ReadInputs();
    void ShowResults();
    void Solve(Quantity quantity);
    void SolveInterestRate();

    // Every assignment of an entry box's text counts as a change, even with the same text.
    void SetEntryText(QLineEdit* box, const QString& text);
    void EntryChanged();
    QLineEdit* EntryBoxOf(EntryBox box) const;
    void MoveInCycle(QLineEdit* from, int step);

    // The data members of a class, here as everywhere in the program: the controls and the
    // window's state keep their established names, as the rest of the program and the tests
    // know them (cmdPV, txtPV, LastResults, LastBeginMode, HintArmed); every other member
    // that a class keeps to itself ends in an underscore (entryCycle_, values_, solve_).
    QPushButton* cmdPV = nullptr;
    QPushButton* cmdFV = nullptr;
    QPushButton* cmdPMT = nullptr;
    QPushButton* cmdPeriods = nullptr;
    QPushButton* cmdInterestRate = nullptr;
    QLineEdit* txtPV = nullptr;
    QLineEdit* txtFV = nullptr;
    QLineEdit* txtPMT = nullptr;
    QLineEdit* txtPeriods = nullptr;
    QLineEdit* txtPeryr = nullptr;
    QLineEdit* txtInterestRate = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QFrame* FrameBeginEnd = nullptr;
    std::array<QRadioButton*, 2> optBeginEnd{};
    QLineEdit* txtTotalInterest = nullptr;
    QAction* mnuCopyTotal = nullptr; // the total's context menu
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdReviewCases = nullptr;
    QPushButton* cmdDetailGrid = nullptr;
    QPushButton* cmdExit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuUserGuide = nullptr;
    QAction* mnuAbout = nullptr;

    // The six entry boxes in their focus cycle (also the order they are read).
    std::array<QLineEdit*, kEntryCount> entryCycle_{};

    TvmValues values_; // PV, FV, PMT, InterestRate, Periods, Peryr, TimingFactor, BeginMode
    SolveFor solve_;
    ResultTexts LastResults; // texts shown after the last calculation shown to the end
    bool LastBeginMode = false;
    bool HintArmed = false;
    NumberLocale locale_;
};

} // namespace calverdon
