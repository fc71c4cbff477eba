// The calculator window, driven as a user drives it.

#include "core/program/globals.h"
#include "support/calculator_window.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/kit/look.h"
#include "ui/kit/placement.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using namespace calverdon;

namespace {

using Window = test::CalculatorWindow;

} // namespace

// Drives a real calculator window through key presses, clicks and button presses, and compares
// what its boxes, focus, buttons and messages show afterwards. Each test builds its own window, so
// entries, timing and focus do not carry over, but the program globals set up by initTestCase, the
// case count among them, last for the whole run. Entries are given as six texts in the order
// present value, future value, payment, periods, periods per year, rate; the one left empty is
// usually the value solved for. A MessageRecorder must exist before the action whose messages are
// to be checked.
class TestCalculatorWindow : public QObject {
    Q_OBJECT
    QTemporaryDir programFolder;

private slots:
    // Qt Test calls this once, before the first test, and runs none of the tests if it fails. The
    // windows built later depend on the globals it prepares.
    void initTestCase()
    {
        // Results go to the case log: a program folder of the test's own keeps it.
        QVERIFY(programFolder.isValid());
        test::StartAsProgram(programFolder.path());
    }

    // Compares the freshly opened window with a fixed table of places and captions, then checks
    // the opening state and the Help menu. A control that is moved or renamed needs its row here
    // changed too.
    void layout_captions_and_border()
    {
        Window w;
        QCOMPARE(w.form->windowTitle(), QString("Calverdon"));
        QCOMPARE(w.form->centralWidget()->size(), QSize(323, 364));
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize()); // fixed border
        QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);

        struct Place {
            const char* name;
            const char* caption;
            int l, t, wd, h;
        };
        // Places are in twips, 1440 to the inch, and relative to the central widget. A null
        // caption marks a control whose text is not compared: the entry boxes and the frame.
        const Place places[] = {
            {"cmdPV", "&Present Value", 360, 240, 1695, 375},
            {"txtPV", nullptr, 2280, 240, 2175, 375},
            {"cmdFV", "&Future Value", 360, 720, 1695, 375},
            {"txtFV", nullptr, 2280, 720, 2175, 375},
            {"cmdPMT", "Pa&yment(-)/Deposit(+)", 360, 1200, 1695, 375},
            {"txtPMT", nullptr, 2280, 1200, 2175, 375},
            {"cmdPeriods", "Peri&ods", 360, 1680, 1695, 375},
            {"txtPeriods", nullptr, 2280, 1680, 2175, 375},
            {"Label1", "Periods/Year", 360, 2160, 1695, 375},
            {"txtPeryr", nullptr, 2280, 2160, 2175, 375},
            {"cmdInterestRate", "&Interest Rate", 360, 2640, 1695, 375},
            {"txtInterestRate", nullptr, 2280, 2640, 2175, 375},
            {"Label2", "Payment/Deposit Timing", 360, 3120, 1695, 495},
            {"FrameBeginEnd", nullptr, 2280, 3000, 2175, 615},
            {"optBeginEnd(0)", "&Begin", 2520, 3120, 855, 375},
            {"optBeginEnd(1)", "&End", 3600, 3120, 735, 375},
            {"Label3", "Total Interest Compounded", 360, 3720, 1695, 495},
            {"txtTotalInterest", nullptr, 2280, 3840, 2175, 375},
            {"cmdClear", "&Clear", 360, 4590, 1100, 495},
            {"cmdReviewCases", "&Review Cases", 1800, 4410, 1215, 375},
            {"cmdDetailGrid", "&Detail", 1800, 4860, 1215, 375},
            {"cmdExit", "E&xit", 3360, 4590, 1100, 495},
        };
        for (const Place& p : places) {
            QWidget* control = w.get(p.name);
            // The position has to be mapped to the central widget, since a widget's own position
            // is relative to its parent. The option buttons are listed in the same coordinates as
            // the frame round them: 2520, 3120 lies inside the frame that starts at 2280, 3000.
            const QRect inClient(control->mapTo(w.form->centralWidget(), QPoint(0, 0)), control->size());
            QCOMPARE(inClient, TwipsRect(p.l, p.t, p.wd, p.h));
            if (p.caption == nullptr)
                continue;
            // Push buttons and option buttons share this base class. Whatever else has a caption
            // in the table must be a QLabel, because the other branch uses the cast without
            // testing it.
            if (auto* b = qobject_cast<QAbstractButton*>(control))
                QCOMPARE(b->text(), QString(p.caption));
            else
                QCOMPARE(qobject_cast<QLabel*>(control)->text(), QString(p.caption));
        }
        QVERIFY(w.get<QRadioButton>("optBeginEnd(1)")->isChecked());
        QVERIFY(!w.get<QRadioButton>("optBeginEnd(0)")->isChecked());
        QVERIFY(!w.detailEnabled());
        // This relies on no case having been recorded yet. Qt Test runs the tests in the order
        // declared, and this one comes before those that solve anything.
        QVERIFY(!w.button("cmdReviewCases")->isEnabled());
        QVERIFY(w.box("txtTotalInterest")->isReadOnly());

        const QList<QAction*> menus = w.form->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QString("&Help"));
        const QList<QAction*> items = menus[0]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("&User's Guide"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::Key_F1)); // shown in the menu; F1 works in every window
        QCOMPARE(items[1]->text(), QString("&About"));
    }

    // Guards two things a new caption can break: the text must fit its button in the font in use,
    // and its Alt letter must not already belong to another control.
    void captions_fit_and_mnemonics_are_unique()
    {
        Window w;
        QVERIFY(CaptionsFit(w.form->font()));
        // The ampersand is taken out before measuring because it only marks the mnemonic and is
        // not drawn. The 8 pixels keep the text clear of the button's edges. The removal works on
        // a copy, so the button keeps its caption.
        for (QPushButton* b : w.form->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) <= b->width() - 8,
                     qPrintable(b->text()));

        std::set<QChar> letters;
        // Help is added by hand, as a menu title is not found among the buttons, yet its Alt
        // letter works in the same window. The items inside the menu are left out.
        QStringList captions{"&Help"};
        for (QPushButton* b : w.form->findChildren<QPushButton*>())
            captions << b->text();
        for (QRadioButton* b : w.form->findChildren<QRadioButton*>())
            captions << b->text();
        for (const QString& caption : captions) {
            const qsizetype amp = caption.indexOf('&');
            QVERIFY2(amp >= 0, qPrintable(caption));
            // The letter after the ampersand is the mnemonic, so "Pa&yment(-)/Deposit(+)" gives y.
            // Insertion into the set reports false for a letter already there, and lower case
            // makes "&E" and "&e" count as the same key.
            QVERIFY2(letters.insert(caption[amp + 1].toLower()).second, qPrintable(caption));
        }
    }

    // An entry box has no caption of its own for a screen reader to speak, so each needs a name
    // set for it. The names expected are those of the button or label in the same row, without the
    // ampersand.
    void accessible_names_of_entry_boxes()
    {
        Window w;
        const std::pair<const char*, const char*> names[] = {{"txtPV", "Present Value"},
                                                             {"txtFV", "Future Value"},
                                                             {"txtPMT", "Payment(-)/Deposit(+)"},
                                                             {"txtPeriods", "Periods"},
                                                             {"txtPeryr", "Periods/Year"},
                                                             {"txtInterestRate", "Interest Rate"},
                                                             {"txtTotalInterest", "Total Interest Compounded"}};
        for (const auto& [box, name] : names) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.box(box));
            // The query gives null for an object without an accessible interface, so this has to
            // come before the name is read.
            QVERIFY(a != nullptr);
            QCOMPARE(a->text(QAccessible::Name), QString(name));
        }
    }

    // Walks Qt's focus chain from the first box and compares every stop with the list. No key is
    // pressed, so disabled buttons such as cmdReviewCases appear in the order too, although Tab
    // would pass over them.
    void tab_order()
    {
        Window w;
        // The Begin/End pair is one stop, at the option selected (End when the window opens).
        const char* order[] = {"txtPV",           "txtFV",           "txtPMT",   "txtPeriods",     "txtPeryr",
                               "txtInterestRate", "optBeginEnd(1)",  "cmdPV",    "cmdFV",          "cmdPMT",
                               "cmdPeriods",      "cmdInterestRate", "cmdClear", "cmdReviewCases", "cmdDetailGrid",
                               "cmdExit",         "txtTotalInterest"};
        QWidget* current = w.get(order[0]);
        for (std::size_t k = 1; k < std::size(order); ++k) {
            // Labels, frames and other widgets that do not take focus by Tab are also in the chain
            // and are skipped. The Begin option must be skipped as well while End is selected, or
            // the names would no longer match.
            do
                current = current->nextInFocusChain();
            while (!(current->focusPolicy() & Qt::TabFocus));
            QCOMPARE(current->objectName(), QString(order[k]));
        }
    }

    // Checks with real key presses that Tab stops once at the timing pair, at the option selected,
    // and that the arrows change the selection. It goes there and back twice, first with End
    // selected and then with Begin.
    void begin_and_end_are_one_stop_with_arrows_between_them()
    {
        Window w;
        auto* begin = w.get<QRadioButton>("optBeginEnd(0)");
        auto* end = w.get<QRadioButton>("optBeginEnd(1)");
        auto focus = [] { return QApplication::focusWidget()->objectName(); };
        w.box("txtInterestRate")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focus(), QString("optBeginEnd(1)")); // End is selected
        QTest::keyClick(end, Qt::Key_Tab);
        QCOMPARE(focus(), QString("cmdPV"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focus(), QString("optBeginEnd(1)"));

        // An arrow moves to Begin and selects it, as a click does.
        w.solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
        end->setFocus();
        QTest::keyClick(end, Qt::Key_Left);
        QCOMPARE(focus(), QString("optBeginEnd(0)"));
        QVERIFY(begin->isChecked());
        // Solving had switched Detail on, so finding it off shows that a change of timing by key
        // discards the result just as a click does.
        QVERIFY(!w.detailEnabled());
        w.button("cmdFV")->click();
        // The future value is worked out from the rounded payment in the box. At 0.5% a period the
        // loan grows to 10,511.40, and ten payments of 1,027.71 grow to 10,511.44 at End timing,
        // leaving -0.04. At Begin timing they earn one period more, 10,564.00, leaving -52.60.
        QCOMPARE(w.text("txtFV"), QString("-52.60")); // Begin timing (End gives -0.04)

        w.box("txtInterestRate")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focus(), QString("optBeginEnd(0)"));
        QTest::keyClick(begin, Qt::Key_Right);
        QVERIFY(end->isChecked());
        QTest::keyClick(end, Qt::Key_Tab);
        QCOMPARE(focus(), QString("cmdPV"));

        // A screen reader should meet the pair as one named group with two members. The members'
        // names come without the ampersand of their captions.
        QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(w.get("FrameBeginEnd"));
        QCOMPARE(pair->text(QAccessible::Name), QString("Payment/Deposit Timing"));
        QCOMPARE(pair->childCount(), 2);
        QCOMPARE(pair->child(0)->text(QAccessible::Name), QString("Begin"));
        QCOMPARE(pair->child(1)->text(QAccessible::Name), QString("End"));
    }

    // Enter and Down go forward through the six entry boxes and Up goes back, wrapping at both
    // ends. The list starts at the second box because the focus is already in the first, and it
    // ends with the step back to txtPV.
    void enter_up_and_down_move_round_the_cycle()
    {
        Window w;
        w.box("txtPV")->setFocus();
        const char* cycle[] = {"txtFV", "txtPMT", "txtPeriods", "txtPeryr", "txtInterestRate", "txtPV"};
        for (const char* next : cycle) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
        }
        QTest::keyClick(w.box("txtPV"), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.box("txtInterestRate"));
        // Shift and Ctrl held down make no difference to the move.
        QTest::keyClick(w.box("txtInterestRate"), Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w.box("txtPV"));
        QTest::keyClick(w.box("txtPV"), Qt::Key_Enter); // keypad Enter too, and it types nothing
        QCOMPARE(QApplication::focusWidget(), w.box("txtFV"));
        QCOMPARE(w.text("txtPV"), QString());
    }

    // The total is a result, so its box answers anything that would type with a message and leaves
    // its text alone. The test covers plain keys, keys without text, and text that arrives through
    // an input method.
    void total_interest_refuses_every_character_key()
    {
        Window w;
        test::MessageRecorder recorder;
        QLineEdit* total = w.box("txtTotalInterest");
        total->setFocus();
        // Return, Backspace, Escape and Space belong here with the letter and the digit: each must
        // give exactly one message, so the count of messages has to equal the count of keys.
        const Qt::Key keys[] = {Qt::Key_A, Qt::Key_5, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Space};
        for (const Qt::Key key : keys)
            QTest::keyClick(total, key);
        QCOMPARE(recorder.messages.size(), std::size(keys));
        for (const Message& m : recorder.messages)
            QCOMPARE(m,
                     WarningMessage("Total Interest Compounded is a display only field.  No keyboard entry allowed.",
                                    "Non-entry field"));
        recorder.Clear();
        // An arrow and a modifier carry no text, so they stay silent. Without this, moving the
        // cursor or merely pressing Shift would bring up the message.
        QTest::keyClick(total, Qt::Key_Left);
        QTest::keyClick(total, Qt::Key_Shift);
        QVERIFY(recorder.messages.empty());
        QCOMPARE(total->text(), QString());

        // A dead key and a letter (or a compose sequence) come as text to commit: the same
        // message, and the total shown stays as it is; a composition under way shows nothing.
        w.solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
        recorder.Clear();
        total->setFocus();
        // This event holds only text still being composed and commits nothing, which is why no
        // message is expected until the second event brings a commit string.
        QInputMethodEvent preedit(QStringLiteral("\u00b4"), {});
        QApplication::sendEvent(total, &preedit);
        QVERIFY(recorder.messages.empty());
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("\u00e9"));
        QApplication::sendEvent(total, &composed);
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].title, std::string("Non-entry field"));
        QCOMPARE(total->text(), QString("277.06"));
    }

    void total_interest_is_copied_from_its_context_menu()
    {
        Window w;
        test::MessageRecorder recorder;
        QLineEdit* total = w.box("txtTotalInterest");
        // With this policy Qt builds the context menu from the actions attached to the box, so the
        // list read next is the whole menu, and the usual Cut, Paste and Delete of an entry box
        // are not in it.
        QCOMPARE(total->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> menu = total->actions();
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu[0]->text(), QString("&Copy"));
        QVERIFY(!menu[0]->isEnabled()); // nothing shown, nothing to copy

        w.solve({"10000", "0", "", "10", "12", "6"}, "cmdPMT");
        QVERIFY(menu[0]->isEnabled());
        // A known text on the clipboard beforehand proves that the total found there later was put
        // there by the action.
        QApplication::clipboard()->setText("before");
        menu[0]->trigger();
        // The whole total shown, with nothing selected first and no message.
        QCOMPARE(QApplication::clipboard()->text(), QString("277.06"));
        QVERIFY(recorder.messages.empty());
        // Keys keep their message, Ctrl+C among them (it types a control character).
        total->setFocus();
        QTest::keyClick(total, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0].title, std::string("Non-entry field"));
    }

    // Follows one loan and one savings plan through several solutions. It fixes the display form,
    // two decimals with thousands separators and three decimals with a percent sign for the rate,
    // and shows that a box rewritten in that form can be read back as an entry.
    void typical_request_shows_every_value_in_display_form()
    {
        Window w;
        test::MessageRecorder recorder;
        w.type({"10000", "0", "", "10", "12", "6"});
        w.button("cmdPMT")->click();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(w.text("txtPV"), QString("10,000.00"));
        QCOMPARE(w.text("txtFV"), QString("0.00"));
        QCOMPARE(w.text("txtPMT"), QString("-1,027.71"));
        QCOMPARE(w.text("txtPeriods"), QString("10.00"));
        QCOMPARE(w.text("txtPeryr"), QString("12.00"));
        QCOMPARE(w.text("txtInterestRate"), QString("6.000%"));
        // The total comes from the payment before rounding: 1,027.7057 x 10 less 10,000 is 277.06.
        // The rounded payment shown, 1,027.71, would give 277.10.
        QCOMPARE(w.text("txtTotalInterest"), QString("277.06"));
        QVERIFY(w.detailEnabled());

        // Solving for the rate with the rounded payment.
        w.button("cmdInterestRate")->click();
        // Now the payment is read back from its box as 1,027.71, slightly more than the exact one,
        // so the rate rises by a thousandth and the total becomes 1,027.71 x 10 - 10,000 = 277.10.
        QCOMPARE(w.text("txtInterestRate"), QString("6.001%"));
        QCOMPARE(w.text("txtTotalInterest"), QString("277.10"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // busy pointer restored

        // Begin timing: the savings plan.
        w.type({"0", "", "100", "12", "12", "5"});
        QTest::mouseClick(w.get("optBeginEnd(0)"), Qt::LeftButton);
        w.button("cmdFV")->click();
        // Twelve deposits of 100 at 5/12% a month grow to 1,227.89 when made at the end of each
        // month. Made at the beginning they earn one month more: 1,227.89 x 1.0041667 = 1,233.00.
        QCOMPARE(w.text("txtFV"), QString("1,233.00"));
        QTest::mouseClick(w.get("optBeginEnd(1)"), Qt::LeftButton);
        w.button("cmdFV")->click();
        QCOMPARE(w.text("txtFV"), QString("1,227.89"));
    }

    // Detail may be enabled only while the boxes and the timing still belong to the result last
    // computed. Each way of leaving that state is tried in turn: typing, a refused request, a
    // click on the timing, Clear and a failed reading.
    void detail_follows_every_change()
    {
        Window w;
        test::MessageRecorder recorder;
        auto solve = [&] {
            w.type({"10000", "0", "", "10", "12", "6"});
            w.button("cmdPMT")->click();
            QVERIFY(w.detailEnabled());
        };
        for (const char* box : {"txtPV", "txtFV", "txtPMT", "txtPeriods", "txtPeryr", "txtInterestRate"}) {
            // A new solution for every box is needed, since the key typed in the turn before has
            // switched Detail off. The box that was solved for counts like the others.
            solve();
            QTest::keyClick(w.box(box), Qt::Key_1);
            QVERIFY2(!w.detailEnabled(), box);
        }
        // Reading the entries reassigns them: a reading that fails on unchanged texts leaves
        // Detail off.
        w.type({"-10000", "0", "", "10", "12", "6"});
        w.button("cmdPMT")->click();
        QVERIFY(w.detailEnabled());
        // A negative present value is accepted when solving for the payment but refused when
        // solving for the rate, which gives a request that fails without any box having been
        // edited.
        w.button("cmdInterestRate")->click();
        QCOMPARE(
            recorder.LastText(),
            std::string(
                "Interest Rate calculations are not available when the Present or Future Value is less than zero."));
        QCOMPARE(w.text("txtPV"), QString("-10,000.00"));
        QVERIFY(!w.detailEnabled());

        solve();
        // End is already selected at this point, so nothing changes in the option itself. The
        // click alone is enough to switch Detail off.
        QTest::mouseClick(w.get("optBeginEnd(1)"), Qt::LeftButton);
        QVERIFY(!w.detailEnabled());

        solve();
        QTest::mouseClick(w.get("optBeginEnd(0)"), Qt::LeftButton);
        w.button("cmdClear")->click();
        QVERIFY(!w.detailEnabled());
        QCOMPARE(w.text("txtPV"), QString());
        QCOMPARE(w.text("txtTotalInterest"), QString());
        QCOMPARE(QApplication::focusWidget(), w.box("txtPV"));
        QVERIFY(w.get<QRadioButton>("optBeginEnd(0)")->isChecked()); // Clear keeps the timing

        solve();
        w.box("txtPeryr")->setText("0");
        w.button("cmdPMT")->click(); // a failed reading leaves Detail off
        QVERIFY(!w.detailEnabled());
    }

    // Runs one window through a series of failures and successes, since the hint depends on what
    // went before. It also checks that the focus goes to the box at fault, and that a failed
    // solution leaves no result on show.
    void messages_hint_and_focus()
    {
        Window w;
        test::MessageRecorder recorder;
        w.type({"abc", "0", "", "10", "12", "6"});
        w.button("cmdPMT")->click();
        QCOMPARE(recorder.LastText(), std::string("There is not a valid entry for Present Value. "));
        QCOMPARE(QApplication::focusWidget(), w.box("txtPV"));
        // The same request failing a second time in a row gets the longer text with the hint. The
        // first message ended in a blank where the hint now follows.
        w.button("cmdPMT")->click();
        QCOMPARE(recorder.LastText(), "There is not a valid entry for Present Value." + std::string(kHintText));

        // Solving for the value whose box holds letters succeeds and overwrites it.
        w.box("txtPMT")->setText("-1,027.71");
        w.button("cmdPV")->click();
        // The box solved for is not read as an entry, so the letters in it do no harm. The result
        // is 10,511.445 / 1.05114 = 10,000.04, the extra 0.04 coming from the rounded payment.
        QCOMPARE(w.text("txtPV"), QString("10,000.04"));

        w.box("txtPeriods")->setText("x");
        w.button("cmdPV")->click();
        QCOMPARE(recorder.LastText(), std::string("There is not a valid entry for Periods. ")); // no hint after success

        w.type({"  1,000  ", "2000", "0", " 10 ", "1", ""});
        w.button("cmdInterestRate")->click();
        // Blanks around an entry and thousands separators are accepted. Doubling 1,000 in ten
        // yearly periods needs the tenth root of 2, which is 1.07177, hence 7.177%.
        QCOMPARE(w.text("txtInterestRate"), QString("7.177%"));

        w.type({"1", "1000", "0", "1", "1", ""});
        w.button("cmdInterestRate")->click();
        // Growing from 1 to 1,000 in a single period would take a rate of 99,900%, which the
        // calculation refuses. The rate box then stays empty.
        QCOMPARE(recorder.messages.back(), WarningMessage("Interest Rate calculation out of range!", "Out of Range!"));
        QCOMPARE(w.text("txtInterestRate"), QString());
        QVERIFY(!w.detailEnabled());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // busy pointer restored

        w.type({"10000", "0", "", "10", "12", "-6"});
        w.button("cmdPMT")->click();
        QCOMPARE(recorder.LastText(), std::string("Interest Rate must be greater than zero."));
        QCOMPARE(QApplication::focusWidget(), w.box("txtInterestRate"));
        QCOMPARE(w.text("txtTotalInterest"), QString());

        w.type({"1000", "0", "-1", "", "12", "6"});
        w.button("cmdPeriods")->click();
        // Interest on 1,000 at 0.5% is 5.00 a period while the payment is only 1.00, so the debt
        // keeps growing and no number of periods brings it to zero.
        QCOMPARE(recorder.LastText(), std::string("Calculation out of range!  Please check inputs. "));
        QVERIFY(!w.detailEnabled());

        w.type({"1E999", "0", "", "10", "12", "6"});
        w.button("cmdPMT")->click();
        // 1E999 is written as a proper number but lies beyond the largest double, about 1.8E308,
        // so it has a message of its own instead of the one for an invalid entry.
        QCOMPARE(recorder.LastText(),
                 std::string("Error reading inputs. The entry for Present Value is too large a number."));
    }

    void total_interest_too_large_to_show()
    {
        Window w;
        test::MessageRecorder recorder;
        // PMT x Periods overflows although the future value itself is finite.
        w.type({"0", "", "1E300", "1E10", "1", "1E-300"});
        w.button("cmdFV")->click();
        QCOMPARE(recorder.messages.back(),
                 WarningMessage("Error formatting results. The total interest is too large a number.", "Error!"));
        QVERIFY(!w.detailEnabled());
        // The six boxes show the result computed; only the total is missing.
        QCOMPARE(w.text("txtFV"), QString("0.00"));
        QCOMPARE(w.text("txtPeriods"), QString("10,000,000,000.00"));
        QCOMPARE(w.text("txtInterestRate"), QString("0.000%"));
        QCOMPARE(w.text("txtTotalInterest"), QString());
    }

    void alt_keys_never_type_into_entry_boxes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::newRow("Alt+R while Review Cases is disabled") << int(Qt::Key_R) << false;
        QTest::newRow("Alt+D while Detail is disabled") << int(Qt::Key_D) << false;
        QTest::newRow("Alt+Q, which no control uses") << int(Qt::Key_Q) << false;
        QTest::newRow("Alt+5") << int(Qt::Key_5) << false;
        QTest::newRow("Alt+Shift+Q") << int(Qt::Key_Q) << true;
    }
    void alt_keys_never_type_into_entry_boxes()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        // The count lives in the globals, not in the window, and earlier tests have recorded
        // cases. It must be set before the window is built.
        Globals().CaseCount = 0; // no case yet: Review Cases starts disabled
        Window w;
        QVERIFY(!w.detailEnabled() && !w.button("cmdReviewCases")->isEnabled());
        for (const char* name : {"txtPV", "txtInterestRate"}) {
            QLineEdit* box = w.box(name);
            box->setText("100");
            box->setFocus();
            // The key goes straight to the box that has the focus, which is where an Alt letter
            // ends up when no enabled control takes it.
            QTest::keyClick(box, Qt::Key(key), shift ? Qt::AltModifier | Qt::ShiftModifier : Qt::AltModifier);
            QCOMPARE(box->text(), QString("100"));
        }
        QTest::keyClick(w.box("txtPV"), Qt::Key_5); // without Alt, typing goes on
        QCOMPARE(w.text("txtPV"), QString("1005"));
    }

    // A paste keeps the number: line ends at its ends and invisible characters go, anything
    // else between the digits makes the entry invalid.
    void a_paste_keeps_the_number_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a spreadsheet cell, with its line end") << "10000\n"
                                                               << "10000" << true;
        QTest::newRow("a line with CR LF") << "10000\r\n"
                                           << "10000" << true;
        QTest::newRow("a line end before") << "\n10000"
                                           << "10000" << true;
        QTest::newRow("a Unicode line separator") << QString("10000") + QChar(QChar::LineSeparator) << "10000" << true;
        QTest::newRow("a left-to-right mark and a zero-width space")
            << QString(QChar(0x200e)) + "10" + QChar(0x200b) + "000"
            << "10000" << true;
        QTest::newRow("two cells of a row") << "10000\t5"
                                            << "10000\t5" << false;
        // Only the line end after the last digit goes. The one between 10000 and 5 stays, because
        // dropping it would join two cells into the number 100005.
        QTest::newRow("two lines") << "10000\n5\n"
                                   << "10000\n5" << false;
    }
    void a_paste_keeps_the_number()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        Window w;
        test::MessageRecorder recorder;
        // The present value starts empty so that the box holds nothing but the pasted text.
        w.type({"", "0", "", "10", "12", "6"});
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit* box = w.box("txtPV");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), shown);
        w.button("cmdPMT")->click();
        if (valid) {
            QVERIFY(recorder.messages.empty());
            QCOMPARE(w.text("txtPV"), QString("10,000.00"));
            QCOMPARE(w.text("txtPMT"), QString("-1,027.71"));
        } else {
            QCOMPARE(recorder.messages.size(), std::size_t(1));
            // Only the start is compared, as the sentence is followed by a blank or by the hint.
            QVERIFY(recorder.messages[0].text.starts_with("There is not a valid entry for Present Value."));
        }
    }

    void alt_letters_press_their_buttons()
    {
        Window w;
        test::MessageRecorder recorder;
        w.type({"10000", "0", "", "10", "12", "6"});
        // A mnemonic presses its button with a short animation: the click follows shortly.
        QTest::keyClick(w.form.get(), Qt::Key_Y, Qt::AltModifier);
        // The macro keeps the event loop running and compares again until the text matches or its
        // time is up. A plain comparison here would look before the click has happened.
        QTRY_COMPARE(w.text("txtPMT"), QString("-1,027.71"));
        QTest::keyClick(w.form.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(w.get<QRadioButton>("optBeginEnd(0)")->isChecked());
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(w.text("txtPMT"), QString());
    }
};

QTEST_MAIN(TestCalculatorWindow)
#include "test_frmCalverdo.moc"
