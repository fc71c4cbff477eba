/*
 * Runs the calculator window, from typed entries to a solved and recorded case. A solve button
 * sets its flag in solve_, ReadInputs parses the six entry boxes into values_, a solver completes
 * values_, and ShowResults writes them back, records the case and turns Detail on. A failure on
 * the way stops the chain there. Changing an entry or clicking a timing option turns Detail off
 * again, because the Detail window is given values_ and these may no longer match the boxes. An
 * event filter on the boxes handles moving between entries and refuses typing in the total.
 */
#include "ui/calculator/frmCalverdo.h"

#include "core/program/globals.h"
#include "core/tvm/caselog.h"
#include "core/tvm/solvers.h"
#include "ui/about/frmAbout.h"
#include "ui/calculator/entryline.h"
#include "ui/calculator/keypaddecimal.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/jobs/exitprogram.h"
#include "ui/kit/altkeys.h"
#include "ui/kit/controls.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/numberlocale.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>
#include <string>

namespace calverdon {
namespace {

// A key press that produces a character code: printable text, Enter, Backspace, Escape
// and control characters, but not Tab, which moves the focus.
bool ProducesCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return true;
    // Tab carries a text of its own, so without this case the default would count it, and the
    // total box would swallow it and trap the focus.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        // Shift or an arrow key alone gives no text and does not count. Alt with a letter can give
        // text, but it is meant for a button or menu.
        return !key->text().isEmpty() && !(key->modifiers() & Qt::AltModifier);
    }
}

} // namespace

frmCalverdo::frmCalverdo(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , locale_(SystemNumberLocale())
{
    setObjectName("frmCalverdo");
    // Has to come first: everything below works on the widgets it creates.
    BuildControls();

    // Loading.
    cmdDetailGrid->setEnabled(false);
    // With no case recorded there is nothing to review; ShowResults turns the button on once
    // RecordCase returns true.
    if (Globals().CaseCount == 0)
        cmdReviewCases->setEnabled(false);
    setWindowTitle(Q(std::string(AppTitle)));
    optBeginEnd[0]->setChecked(false);
    optBeginEnd[1]->setChecked(true);
    // Set by hand because the options change BeginMode through clicked, which setChecked does not
    // emit. setChecked does emit toggled, so the tab stop is already right.
    values_.BeginMode = false;
    ClearFields();
    HintArmed = false;
    ClearSolveFlags();
    CenterForm(this);
}

void frmCalverdo::BuildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName("client");
    setCentralWidget(central);
    ApplyFormLook(this);

    // The total box is made with this helper too, which is how its key presses reach eventFilter.
    auto entry = [&](const char* name, const char* accessibleName, QRect where) {
        auto* box = new QLineEdit(central);
        box->setObjectName(name);
        box->setAccessibleName(QString::fromUtf8(accessibleName));
        box->setGeometry(where);
        box->installEventFilter(this);
        CleanEntryEdits(box);
        TypeLocaleDecimalOnKeypad(box, Q(locale_.decimal));
        return box;
    };
    auto label = [&](const char* name, const char* caption, QRect where) {
        auto* l = new QLabel(QString::fromUtf8(caption), central);
        l->setObjectName(name);
        l->setGeometry(where);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };

    cmdPV = MakeButton(central, "cmdPV", "&Present Value", TwipsRect(360, 240, 1695, 375));
    txtPV = entry("txtPV", "Present Value", TwipsRect(2280, 240, 2175, 375));
    cmdFV = MakeButton(central, "cmdFV", "&Future Value", TwipsRect(360, 720, 1695, 375));
    txtFV = entry("txtFV", "Future Value", TwipsRect(2280, 720, 2175, 375));
    cmdPMT = MakeButton(central, "cmdPMT", "Pa&yment(-)/Deposit(+)", TwipsRect(360, 1200, 1695, 375));
    txtPMT = entry("txtPMT", "Payment(-)/Deposit(+)", TwipsRect(2280, 1200, 2175, 375));
    cmdPeriods = MakeButton(central, "cmdPeriods", "Peri&ods", TwipsRect(360, 1680, 1695, 375));
    txtPeriods = entry("txtPeriods", "Periods", TwipsRect(2280, 1680, 2175, 375));
    Label1 = label("Label1", "Periods/Year", TwipsRect(360, 2160, 1695, 375));
    txtPeryr = entry("txtPeryr", "Periods/Year", TwipsRect(2280, 2160, 2175, 375));
    cmdInterestRate = MakeButton(central, "cmdInterestRate", "&Interest Rate", TwipsRect(360, 2640, 1695, 375));
    txtInterestRate = entry("txtInterestRate", "Interest Rate", TwipsRect(2280, 2640, 2175, 375));
    Label2 = label("Label2", "Payment/Deposit Timing", TwipsRect(360, 3120, 1695, 495));

    // The frame holds the two options: they form one group, for the keyboard (one tab stop,
    // arrows between them) and for assistive technology, which reads the pair's name.
    FrameBeginEnd = new QFrame(central);
    FrameBeginEnd->setObjectName("FrameBeginEnd");
    FrameBeginEnd->setFrameStyle(QFrame::Box | QFrame::Sunken);
    FrameBeginEnd->setGeometry(TwipsRect(2280, 3000, 2175, 615));
    FrameBeginEnd->setAccessibleName(QStringLiteral("Payment/Deposit Timing"));
    const char* const optionCaptions[2] = {"&Begin", "&End"};
    // Places inside the frame are relative to its corner at 2280, 3000: the first option, at 2520,
    // 3120 in the window's layout, lands at 240, 120.
    const QRect optionPlaces[2] = {TwipsRect(2520 - 2280, 3120 - 3000, 855, 375),
                                   TwipsRect(3600 - 2280, 3120 - 3000, 735, 375)};
    for (int k = 0; k < 2; ++k) {
        optBeginEnd[k] = new QRadioButton(QString::fromUtf8(optionCaptions[k]), FrameBeginEnd);
        optBeginEnd[k]->setObjectName(QStringLiteral("optBeginEnd(%1)").arg(k));
        optBeginEnd[k]->setGeometry(optionPlaces[k]);
        connect(optBeginEnd[k], &QRadioButton::toggled, this, &frmCalverdo::UpdateTimingTabStop);
    }

    Label3 = label("Label3", "Total Interest Compounded", TwipsRect(360, 3720, 1695, 495));
    txtTotalInterest = entry("txtTotalInterest", "Total Interest Compounded", TwipsRect(2280, 3840, 2175, 375));
    txtTotalInterest->setReadOnly(true);
    QPalette grey = txtTotalInterest->palette();
    grey.setColor(QPalette::Base, kFormBackground);
    txtTotalInterest->setPalette(grey);
    // The total is not typed into, but it can be copied: its context menu offers Copy alone,
    // which takes the whole total shown.
    mnuCopyTotal = new QAction(QStringLiteral("&Copy"), txtTotalInterest);
    mnuCopyTotal->setObjectName("mnuCopyTotal");
    mnuCopyTotal->setEnabled(false);
    txtTotalInterest->addAction(mnuCopyTotal);
    txtTotalInterest->setContextMenuPolicy(Qt::ActionsContextMenu);

    cmdClear = MakeButton(central, "cmdClear", "&Clear", TwipsRect(360, 4590, 1100, 495));
    cmdReviewCases = MakeButton(central, "cmdReviewCases", "&Review Cases", TwipsRect(1800, 4410, 1215, 375));
    cmdDetailGrid = MakeButton(central, "cmdDetailGrid", "&Detail", TwipsRect(1800, 4860, 1215, 375));
    cmdExit = MakeButton(central, "cmdExit", "E&xit", TwipsRect(3360, 4590, 1100, 495));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName("mnuHelp");
    mnuUserGuide = mnuHelp->addAction(QStringLiteral("&User's Guide"));
    mnuUserGuide->setObjectName("mnuUserGuide");
    // F1 opens the guide from every window of the program (InstallHelpKey); here it shows
    // in the menu, and in this window the menu item takes it.
    mnuUserGuide->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName("mnuAbout");

    // The inner area below the menu bar has the layout's size; the border is fixed.
    central->setFixedSize(Px(4845), Px(5460));
    // The menu bar's height is asked for after its menu has been added, since the size hint
    // depends on what the bar holds.
    setFixedSize(Px(4845), Px(5460) + menuBar()->sizeHint().height());

    // setTabOrder links two widgets at a time, so the loop joins each one to its predecessor,
    // starting at index 1. Entries come first, then the timing, the buttons and last the total.
    QWidget* const tabOrder[] = {txtPV,           txtFV,          txtPMT,          txtPeriods, txtPeryr,
                                 txtInterestRate, optBeginEnd[0], optBeginEnd[1],  cmdPV,      cmdFV,
                                 cmdPMT,          cmdPeriods,     cmdInterestRate, cmdClear,   cmdReviewCases,
                                 cmdDetailGrid,   cmdExit,        txtTotalInterest};
    for (std::size_t k = 1; k < std::size(tabOrder); ++k)
        setTabOrder(tabOrder[k - 1], tabOrder[k]);

    // The order is a contract: EntryBoxOf turns an EntryBox value into an index here, and
    // ReadInputs passes the texts and takes back the trimmed ones by the same index. Reordering
    // the boxes means changing those as well.
    entryCycle_ = {txtPV, txtFV, txtPMT, txtPeriods, txtPeryr, txtInterestRate};
    // textChanged, unlike textEdited, also fires for texts the program sets, so both kinds of
    // change turn Detail off.
    for (QLineEdit* box : entryCycle_)
        connect(box, &QLineEdit::textChanged, this, &frmCalverdo::EntryChanged);

    connect(cmdPV, &QPushButton::clicked, this, [this] { Solve(Quantity::PV); });
    connect(cmdFV, &QPushButton::clicked, this, [this] { Solve(Quantity::FV); });
    connect(cmdPMT, &QPushButton::clicked, this, [this] { Solve(Quantity::PMT); });
    connect(cmdPeriods, &QPushButton::clicked, this, [this] { Solve(Quantity::Periods); });
    connect(cmdInterestRate, &QPushButton::clicked, this, &frmCalverdo::SolveInterestRate);
    // clicked fires even when the option was already selected, so such a click turns Detail off
    // too.
    connect(optBeginEnd[0], &QRadioButton::clicked, this, [this] {
        values_.BeginMode = true;
        cmdDetailGrid->setEnabled(false);
    });
    connect(optBeginEnd[1], &QRadioButton::clicked, this, [this] {
        values_.BeginMode = false;
        cmdDetailGrid->setEnabled(false);
    });
    // Clear leaves the timing option and values_ alone; only the boxes are emptied.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        ClearFields();
        txtPV->setFocus();
        cmdDetailGrid->setEnabled(false);
    });
    connect(txtTotalInterest, &QLineEdit::textChanged, mnuCopyTotal,
            [this](const QString& total) { mnuCopyTotal->setEnabled(!total.isEmpty()); });
    connect(mnuCopyTotal, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(txtTotalInterest->text()); });
    // Goes through close() so that the button and the title bar's close both arrive at closeEvent.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdReviewCases, &QPushButton::clicked, this, [this] { ViewTextFile(Globals().CaseFilePath, this); });
    connect(mnuUserGuide, &QAction::triggered, this, [this] { ViewTextFile(Globals().UserGuidePath, this); });
    connect(mnuAbout, &QAction::triggered, this, [] { ShowAboutWindow(); });
    // Detail is enabled at the end of ShowResults, so values_ then holds a finished result.
    connect(cmdDetailGrid, &QPushButton::clicked, this, [this] { ShowDetailGrid(this, values_); });
}

// Changing the choice toggles both buttons, so this runs twice. Each run sets both from their
// current state, so the order of the two signals does not matter.
void frmCalverdo::UpdateTimingTabStop()
{
    // Tab enters the pair at the option selected; the arrow keys move between the two.
    for (QRadioButton* option : optBeginEnd)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmCalverdo::ClearFields()
{
    for (QLineEdit* box : {txtPV, txtFV, txtPMT, txtPeriods, txtPeryr, txtInterestRate})
        SetEntryText(box, QString());
    // Clearing the total also disables its Copy action, through textChanged.
    txtTotalInterest->clear();
}

// Called at the start of each solve; otherwise solving for PV and then FV would leave both flags
// set for ReadInputs.
void frmCalverdo::ClearSolveFlags()
{
    solve_ = SolveFor{};
}

void frmCalverdo::SetEntryText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // textChanged stays silent when the new text equals the old, so the direct call makes sure
    // Detail goes off in that case as well.
    EntryChanged();
}

void frmCalverdo::EntryChanged()
{
    cmdDetailGrid->setEnabled(false);
}

QLineEdit* frmCalverdo::EntryBoxOf(EntryBox box) const
{
    return entryCycle_[static_cast<std::size_t>(box)];
}

void frmCalverdo::MoveInCycle(QLineEdit* from, int step)
{
    for (std::size_t k = 0; k < entryCycle_.size(); ++k) {
        if (entryCycle_[k] != from)
            continue;
        const std::size_t count = entryCycle_.size();
        // The count is added to step while it is still signed, so the cast never sees a negative
        // number. With six boxes, -1 from the first gives (0 + 6 + 5) % 6 = 5, the last; +1 from
        // the last gives (5 + 6 + 7) % 6 = 0, the first.
        entryCycle_[(k + count + static_cast<std::size_t>(step + static_cast<int>(count))) % count]->setFocus();
        return;
    }
}

// Returning true keeps the event from the box; returning false lets the box handle it as usual.
bool frmCalverdo::eventFilter(QObject* watched, QEvent* event)
{
    const auto refuseEntry = [this] {
        ShowMessage(this,
                    WarningMessage("Total Interest Compounded is a display only field.  No keyboard entry allowed.",
                                   "Non-entry field"));
    };
    if (watched == txtTotalInterest && event->type() == QEvent::InputMethod) {
        // A character composed from a dead key or a compose sequence, or typed through an
        // input method, comes as text to commit, which a read-only box still takes in.
        if (!static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty())
            refuseEntry();
        // Updates of a composition still in progress carry no commit text. They are swallowed
        // without a message, so the warning waits for the finished character.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);

    if (watched == txtTotalInterest) {
        // Keys such as Tab and the arrows pass through, so the user can still leave the box or
        // move its cursor.
        if (!ProducesCharacter(key))
            return false;
        refuseEntry();
        return true;
    }

    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || std::find(entryCycle_.begin(), entryCycle_.end(), box) == entryCycle_.end())
        return QMainWindow::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MoveInCycle(box, +1);
        return true; // swallowed
    // Up and Down move the focus but are not swallowed: the key still goes to the box it was
    // pressed in, not to the one that has just received the focus.
    case Qt::Key_Up:
        MoveInCycle(box, -1);
        return false;
    case Qt::Key_Down:
        MoveInCycle(box, +1);
        return false;
    default:
        // Alt+letter of a disabled button (Review Cases, Detail) or of none at all.
        return IsAltTyping(key);
    }
}

// Fills values_ from the entry boxes for the quantity flagged in solve_, which the caller must set
// first. On false the caller stops before running a solver.
bool frmCalverdo::ReadInputs()
{
    // Cleared before anything can fail, so an old total never stands beside entries that were
    // refused.
    txtTotalInterest->clear();
    try {
        ReadRequest request;
        for (std::size_t k = 0; k < kEntryCount; ++k)
            request.texts[k] = entryCycle_[k]->text().toStdString();
        request.solve = solve_;
        request.hintArmed = HintArmed;

        // The qualified name is needed: a plain ReadInputs here would find this member function
        // and hide the free one.
        const ReadOutcome outcome = calverdon::ReadInputs(request, values_, locale_);
        // Writing the trimmed texts back turns Detail off even if nothing changed; it stays off
        // until ShowResults completes.
        for (std::size_t k = 0; k < kEntryCount; ++k)
            SetEntryText(entryCycle_[k], Q(outcome.trimmed[k]));
        // Message, focus and ok are handled separately: a message alone does not stop the solve,
        // only ok decides that.
        if (outcome.message)
            ShowMessage(this, *outcome.message);
        if (outcome.focus)
            EntryBoxOf(*outcome.focus)->setFocus();
        // The hint's state is carried from one read to the next; if the read throws, the earlier
        // state stays.
        HintArmed = outcome.hintArmed;
        return outcome.ok;
    } catch (const std::exception& failure) {
        ShowMessage(this, WarningMessage(std::string("Error reading inputs. ") + failure.what(), "Error!"));
        return false;
    }
}

// Expects values_ as completed by a successful solver; the callers check outcome.ok first.
void frmCalverdo::ShowResults()
{
    try {
        // The six boxes show the result even when its total interest cannot be shown.
        ResultTexts texts = FormatShownValues(values_, locale_);
        SetEntryText(txtPV, Q(texts.PV));
        SetEntryText(txtFV, Q(texts.FV));
        SetEntryText(txtPMT, Q(texts.PMT));
        SetEntryText(txtPeriods, Q(texts.Periods));
        SetEntryText(txtPeryr, Q(texts.Peryr));
        SetEntryText(txtInterestRate, Q(texts.InterestRate));
        // If this throws, the total box stays empty, because ReadInputs cleared it at the start of
        // the solve.
        texts.TotalInterest = FormatTotalInterest(values_, locale_);
        txtTotalInterest->setText(Q(texts.TotalInterest));

        // A failure here leaves the last result as it was and Detail off: the same
        // calculation is new again next time.
        if (RecordCase(Globals(), {texts, values_.BeginMode}, {LastResults, LastBeginMode}))
            cmdReviewCases->setEnabled(true);

        LastResults = texts;
        LastBeginMode = values_.BeginMode;
        // Must come after the SetEntryText calls above, since each of them turns Detail off.
        cmdDetailGrid->setEnabled(true);
    } catch (const std::exception& failure) {
        ShowMessage(this, WarningMessage(std::string("Error formatting results. ") + failure.what(), "Error!"));
    }
}

void frmCalverdo::Solve(Quantity quantity)
{
    ClearSolveFlags();
    // One pointer lets four quantities share the steps below. Every case that reaches the call has
    // set it; the rate returns early because it needs steps of its own.
    SolveOutcome (*solver)(TvmValues&) = nullptr;
    switch (quantity) {
    case Quantity::PV:
        solve_.PV = true;
        solver = &CalcPV;
        break;
    case Quantity::FV:
        solve_.FV = true;
        solver = &CalcFV;
        break;
    case Quantity::PMT:
        solve_.PMT = true;
        solver = &CalcPMT;
        break;
    case Quantity::Periods:
        solve_.Periods = true;
        solver = &CalcPeriods;
        break;
    case Quantity::Rate:
        SolveInterestRate();
        return;
    }
    if (!ReadInputs())
        return;
    // The solver works on values_ in place, and ShowResults reads the answer from there.
    const SolveOutcome outcome = solver(values_);
    // Shown whether or not the solve succeeded, and before the boxes are filled with the result.
    if (outcome.message)
        ShowMessage(this, *outcome.message);
    if (outcome.ok)
        ShowResults();
}

// Follows the same path as Solve, but sets its own flag, so Solve can hand over to it without
// preparing solve_.
void frmCalverdo::SolveInterestRate()
{
    ClearSolveFlags();
    solve_.Rate = true;
    if (!ReadInputs())
        return;
    // Emptied after the inputs are read and before the scan, so that if no rate is found the
    // previous one does not remain beside the new inputs.
    SetEntryText(txtInterestRate, QString());
    // The scan runs without letting events through; the busy pointer shows it is working.
    // It is restored before any message, so the message box gets the normal pointer.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const SolveOutcome outcome = CalcInterestRate(values_);
    QGuiApplication::restoreOverrideCursor();
    if (outcome.message)
        ShowMessage(this, *outcome.message);
    if (outcome.ok)
        ShowResults();
}

void frmCalverdo::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Accepting the event only closes the window. SetUpApplication turns off quitting with the
    // last window, so the program's end has to be asked for here.
    ExitProgram();
}

} // namespace calverdon
