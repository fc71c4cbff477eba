// The real message box: plain text, one OK button pressed by Enter, Ctrl+C copying.

#include "ui/kit/messagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace calverdon;

// Checks the box by two routes. The first test builds boxes directly from messages and reads their
// properties and accessible children, so nothing has to answer them. The second goes through
// ShowMessage, with a timer queued beforehand to send the keys while the box is up.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void shows_title_plain_text_icon_and_one_ok_button()
    {
        // Tags and an ampersand in the text would show up any reading of it as rich text.
        const Message message = WarningMessage("The file <b>/tmp/a&b</b> was not found.", "File not found!");
        CalverdonMessageBox box(nullptr, message);
        QCOMPARE(box.windowTitle(), QString("File not found!"));
        QCOMPARE(box.text(), QString("The file <b>/tmp/a&b</b> was not found."));
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.icon(), QMessageBox::Warning);
        // Compared before front() is used: a failed QCOMPARE returns from the test, so an empty
        // list is not reached into.
        QCOMPARE(box.buttons().size(), 1);
        QCOMPARE(box.buttons().front()->text(), QString("OK"));
        QCOMPARE(box.defaultButton(), box.buttons().front());

        CalverdonMessageBox info(nullptr, InformationMessage("Thanks.", "Acknowledgments"));
        QCOMPARE(info.icon(), QMessageBox::Information);

        // What a screen reader says for the icon.
        for (auto [shown, name] : {std::pair<QMessageBox*, const char*>{&box, "Warning"}, {&info, "Information"}}) {
            shown->show();
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shown);
            QStringList graphics;
            for (int k = 0; k < window->childCount(); ++k) {
                if (window->child(k)->role() == QAccessible::Graphic)
                    graphics << window->child(k)->text(QAccessible::Name);
            }
            // Comparing whole lists also fails on a missing, unnamed or second graphic.
            QCOMPARE(graphics, QStringList{name});
            shown->hide();
        }
    }

    void enter_presses_ok_and_ctrl_c_copies_the_plain_form()
    {
        QApplication::clipboard()->clear();
        bool seen = false;
        // Queued before ShowMessage, since the lambda can run only once the box's own event loop
        // turns. A failed QVERIFY inside leaves just the lambda, hence `seen`.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            seen = true;
            // Copying comes first because Return closes the box.
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowMessage(nullptr, WarningMessage("Periods must be greater than zero.", "Error!"));
        QVERIFY(seen);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("---------------------------\nError!\n---------------------------\n"
                         "Periods must be greater than zero.\n---------------------------\nOK\n"
                         "---------------------------\n"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
