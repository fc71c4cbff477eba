// The keypad's decimal key in an entry box types the decimal separator of the user's locale.

#include "ui/calculator/keypaddecimal.h"

#include <QLineEdit>
#include <QTest>

using namespace calverdon;

// Sends key events to a QLineEdit prepared by TypeLocaleDecimalOnKeypad and compares the text that
// results. The separator is passed in by the test, so the outcome does not depend on the locale of
// the machine that runs it.
class TestKeypadDecimal : public QObject {
    Q_OBJECT
private slots:
    void keypad_decimal_key_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The modifier tells the keypad's key from the same key on the main keyboard. It travels
        // as an int because the column is an int, and is turned back into modifiers when the event
        // is sent.
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("keypad point, comma locale") << "," << int(Qt::Key_Period) << keypad << "."
                                                    << "12,5";
        QTest::newRow("keypad comma, point locale") << "." << int(Qt::Key_Comma) << keypad << ","
                                                    << "12.5";
        QTest::newRow("keypad point, point locale") << "." << int(Qt::Key_Period) << keypad << "."
                                                    << "12.5";
        QTest::newRow("keypad comma, comma locale") << "," << int(Qt::Key_Comma) << keypad << ","
                                                    << "12,5";
        // The group separator typed on the main keyboard stays what it is.
        QTest::newRow("main keyboard point, comma locale") << "," << int(Qt::Key_Period) << 0 << "."
                                                           << "12.5";
        // Other keypad keys must pass through unchanged: 12, then 7, then 5 gives 1275.
        QTest::newRow("keypad digit") << "," << int(Qt::Key_7) << keypad << "7"
                                      << "1275";
    }
    void keypad_decimal_key()
    {
        QFETCH(QString, decimal);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit box;
        TypeLocaleDecimalOnKeypad(&box, decimal);
        QTest::keyClicks(&box, "12");
        // sendKeyEvent takes the event's text apart from its key code, so a row can state exactly
        // which character the key would have typed.
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(&box, "5");
        QCOMPARE(box.text(), expected);
    }

    void keypad_decimal_key_replaces_a_selection_and_keeps_the_limits()
    {
        QLineEdit box;
        TypeLocaleDecimalOnKeypad(&box, ",");
        box.setText("1234");
        // The selection starts at position 1 and is two characters long, so the key replaces "23"
        // and leaves the cursor behind the comma, at 2.
        box.setSelection(1, 2);
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key_Period, ".", Qt::KeypadModifier);
        QCOMPARE(box.text(), QString("1,4"));
        QCOMPARE(box.cursorPosition(), 2);

        box.setText("99");
        // The box is now full and nothing is selected, so there is no room for the separator and
        // the text must stay.
        box.setMaxLength(2);
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key_Period, ".", Qt::KeypadModifier);
        QCOMPARE(box.text(), QString("99"));

        // 32767 is QLineEdit's default limit. With it restored, being read-only is the one reason
        // left for the key to do nothing.
        box.setMaxLength(32767);
        box.setReadOnly(true);
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key_Period, ".", Qt::KeypadModifier);
        QCOMPARE(box.text(), QString("99"));
    }
};

QTEST_MAIN(TestKeypadDecimal)
#include "test_keypaddecimal.moc"
