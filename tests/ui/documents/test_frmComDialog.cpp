// The Save As dialog, driven as a user drives it: its setup, the filters, the default
// extension, the overwrite question, cancelling, and the names it refuses.

#include "support/recorders.h"
#include "ui/app/application.h"
#include "ui/documents/frmComDialog.h"
#include "ui/kit/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

using namespace calverdon;
namespace fs = std::filesystem;

namespace {

// While it lives, calls `act` once with the next modal window other than `current` that is on
// the screen. After five seconds without one it closes whatever modal window is open, so
// that a test that went wrong ends instead of waiting.
class OnNextModal {
public:
    // Create this before the call that opens the window. That call blocks in an event loop of its
    // own, and the timer firing inside that loop is what lets the test act. `current` is a dialog
    // already open that must not be taken for the new one, or null if there is none.
    OnNextModal(QWidget* current, std::function<void(QWidget*)> act)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, current, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            // 1000 ticks of 5 ms make the five seconds. The count goes on while no suitable window
            // is found.
            if (++ticks_ > 1000) {
                timer_.stop();
                // Rejecting the dialog ends its event loop, so the blocked call returns. handled_
                // stays false, which the tests check after the call.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                return;
            }
            // A modal window can be active before it is on the screen, so the poll simply goes on
            // until the window is visible.
            if (modal == nullptr || modal == current || !modal->isVisible())
                return;
            // Stopped before `act` runs: `act` may open another modal window, and in that window's
            // event loop a running timer would call `act` a second time.
            timer_.stop();
            handled_ = true;
            act(modal);
        });
        timer_.start();
    }
    bool handled() const { return handled_; }

private:
    // Being a member, the timer ends with the object, so the lambda that captured `this` is not
    // called afterwards.
    QTimer timer_;
    int ticks_ = 0;
    bool handled_ = false;
};

void TypeName(QWidget* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
    // caller goes on with its next step.
    QVERIFY(edit != nullptr);
    edit->setText(name);
}

// The files the dialog lists in its folder.
QStringList Listed(frmComDialog& dialog)
{
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    // The rows under the view's root index are the entries of the current folder that the chosen
    // filter lets through.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // The sort is case-sensitive and puts capitals first, which is why README comes before a.txt
    // in the expected lists.
    names.sort();
    return names;
}

} // namespace

// The tests drive a dialog that blocks its caller. Each sets up an OnNextModal first, then calls
// FileSaveAs, and the callback fills in and closes the dialog from inside that call. The tests
// share one folder of files, and since choosing a name writes nothing, it stays the same from test
// to test.
class TestSaveAsDialog : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString In(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        SetUpApplication(); // as the program starts
        // Qt's own dialog, whatever desktop the tests run on: the desktop's is driven by
        // saveas_desktop_under_xvfb.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(folder.isValid());
        // The names cover the cases needed: .txt files for the text filter, one file without an
        // extension and one .csv for All Files, old.txt to replace and locked.txt to refuse.
        for (const char* name : {"a.txt", "README", "b.csv", "old.txt", "locked.txt"})
            std::ofstream(In(name).toStdString()) << "old";
        // Taking the write permission from owner, group and others makes the file read-only for
        // the refusal test. It is done after the file has been written.
        fs::permissions(In("locked.txt").toStdString(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    void setup_filters_and_place()
    {
        frmComDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Save As"));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog.IsDesktopDialog());
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.defaultSuffix(), QString("txt"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString("Untitled"));

        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types != nullptr);
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->itemText(0), QString("Text Files(*.txt)"));
        QCOMPARE(types->itemText(1), QString("All Files(*.*)"));
        QCOMPARE(types->currentIndex(), 0);

        dialog.setDirectory(folder.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect screen = dialog.screen()->geometry();
        const QSize outer = dialog.frameGeometry().size();
        // A quarter of the free space goes to the left and above: a dialog 800 wide on a screen
        // 1920 wide starts at (1920 - 800) / 4 = 280. The frame's size is known only once the
        // window is shown, hence the wait before.
        QCOMPARE(dialog.frameGeometry().topLeft(),
                 QPoint((screen.width() - outer.width()) / 4, (screen.height() - outer.height()) / 4));

        // The file system model reads the folder in the background, so the list is polled until it
        // is complete.
        QTRY_COMPARE(Listed(dialog), QStringList({"a.txt", "locked.txt", "old.txt"}));
        // "All Files" lists files without an extension too.
        types->setCurrentIndex(1);
        // setCurrentIndex does not emit the signals of a user's choice, so they are emitted by
        // hand for the dialog to change its filter.
        emit types->activated(1);
        emit types->textActivated(types->currentText());
        QTRY_COMPARE(Listed(dialog), QStringList({"README", "a.txt", "b.csv", "locked.txt", "old.txt"}));
        // Changing the filter must leave the proposed name as it was.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString("Untitled"));
    }

    void keeps_the_desktop_font_and_fits_its_columns()
    {
        // The program's own windows take the dialog font; Qt's dialog keeps the desktop's.
        QWidget owner;
        ApplyFormLook(&owner);
        QCOMPARE(owner.font(), DialogFont());
        frmComDialog dialog(&owner);
        QCOMPARE(dialog.font(), QApplication::font());
        // Without this the comparison above would prove nothing, as it would also hold if the two
        // fonts were equal.
        QVERIFY(dialog.font() != DialogFont());

        // Column widths kept from an earlier dialog, too narrow for a size or a date.
        QTemporaryDir other;
        // A file of 28000 bytes gives the size column a text of several characters to make room
        // for.
        std::ofstream(other.filePath("placement.txt").toStdString()) << std::string(28000, 'p');
        dialog.setDirectory(other.path());
        dialog.setViewMode(QFileDialog::Detail);
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details != nullptr);
        // QTreeView declares sizeHintForColumn protected while its base class has it public, so
        // the call has to go through a base pointer.
        const QAbstractItemView* view = details; // what its text needs, as the view measures it
        for (int column = 0; column < 4; ++column)
            details->header()->resizeSection(column, 20);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The columns can be measured against their contents only once the file has been listed.
        QTRY_VERIFY(details->model()->rowCount(details->rootIndex()) == 1);
        for (int column = 0; column < 4; ++column)
            QTRY_VERIFY2(details->header()->sectionSize(column) >= view->sizeHintForColumn(column),
                         qPrintable(QString::number(column)));
        // Shows that the 20 pixels set above really were too narrow for the size column, so the
        // dialog must have widened it.
        QVERIFY(view->sizeHintForColumn(1) > 20);
    }

    void alt_letters_never_type_into_the_file_name()
    {
        // Alt with a letter that no control of the dialog takes would be typed into the name.
        frmComDialog dialog(nullptr);
        dialog.setDirectory(folder.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText("plan");
        name->setFocus();
        // Puts the cursor at the end without selecting, so that the S typed later is appended and
        // does not replace the name.
        name->end(false);
        // Both letters and a digit are tried, since a digit pressed with Alt could reach the name
        // as well.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Z, Qt::Key_7})
            QTest::keyClick(name, key, Qt::AltModifier);
        QCOMPARE(name->text(), QString("plan"));
        QTest::keyClick(name, Qt::Key_S); // without Alt, typing goes on
        QCOMPARE(name->text(), QString("plans"));
    }

    void chosen_names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("default extension") << "report"
                                           << "report.txt";
        QTest::newRow("extension of its own") << "report.csv"
                                              << "report.csv";
        QTest::newRow("the initial name") << ""
                                          << "Untitled.txt";
    }
    void chosen_names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        test::MessageRecorder recorder;
        OnNextModal chooser(nullptr, [&](QWidget* dialog) {
            // An empty `typed` stands for a user who leaves the proposed name alone. Only the
            // folder is changed then, so that the result can still be compared with a path in it.
            if (!typed.isEmpty())
                TypeName(dialog, In(qPrintable(typed)));
            else
                qobject_cast<QFileDialog*>(dialog)->setDirectory(folder.path());
            qobject_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<std::string> name = frmComDialog::FileSaveAs(nullptr);
        QVERIFY(chooser.handled());
        QVERIFY(name.has_value());
        QCOMPARE(QString::fromStdString(*name), In(qPrintable(chosen)));
        QVERIFY(recorder.messages.empty());
        QVERIFY(!fs::exists(*name)); // choosing writes nothing
    }

    void an_existing_file_is_replaced_only_when_confirmed()
    {
        QString question;
        for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
            bool stayedOpen = false;
            OnNextModal chooser(nullptr, [&](QWidget* dialog) {
                // Typed without its extension: the default one has to be added before the check
                // for an existing file, or old.txt would not be noticed.
                TypeName(dialog, In("old"));
                // Set up before accept(), which does not return until the question is answered.
                // Passing `dialog` keeps the Save As dialog itself from being taken for the
                // question.
                OnNextModal asker(dialog, [&](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    QVERIFY(message != nullptr);
                    question = message->text();
                    // With No as the default button, a hasty Enter does not replace the file.
                    QCOMPARE(message->defaultButton(), message->button(QMessageBox::No));
                    message->button(button)->click();
                });
                qobject_cast<QDialog*>(dialog)->accept();
                stayedOpen = dialog->isVisible();
                // After No the dialog is still waiting for another name, and FileSaveAs would not
                // return unless it were closed here.
                if (stayedOpen)
                    qobject_cast<QDialog*>(dialog)->reject();
            });
            const std::optional<std::string> name = frmComDialog::FileSaveAs(nullptr);
            QVERIFY(chooser.handled());
            QCOMPARE(question, QString("old.txt already exists.\nDo you want to replace it?"));
            QCOMPARE(stayedOpen, button == QMessageBox::No);
            QCOMPARE(name, button == QMessageBox::No ? std::nullopt : std::optional(In("old.txt").toStdString()));
        }
    }

    void cancel_gives_an_empty_name_and_shows_nothing()
    {
        test::MessageRecorder recorder;
        OnNextModal chooser(nullptr, [&](QWidget* dialog) {
            TypeName(dialog, In("report"));
            // A name has been typed by now, so the test also shows that cancelling discards it.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const std::optional<std::string> name = frmComDialog::FileSaveAs(nullptr);
        QVERIFY(chooser.handled());
        QVERIFY(!name.has_value());
        QVERIFY(recorder.messages.empty());
    }

    void refused_names_keep_the_dialog_open_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder that does not exist")
            << "no such folder/report"
            << "The folder " + In("no such folder") + " does not exist.  Check the path and try again.";
        QTest::newRow("read-only file") << "locked.txt"
                                        << "locked.txt is read-only.  Try again with a different file name.";
    }
    void refused_names_keep_the_dialog_open()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        test::MessageRecorder recorder;
        bool stayedOpen = false;
        QString unexpected;
        OnNextModal chooser(nullptr, [&](QWidget* dialog) {
            TypeName(dialog, In(qPrintable(typed)));
            // Watches for a question that should not come. If one does, its title is kept for the
            // check below and it is closed, so that accept() can return.
            OnNextModal question(dialog, [&](QWidget* box) {
                unexpected = box->windowTitle();
                qobject_cast<QDialog*>(box)->reject();
            });
            qobject_cast<QDialog*>(dialog)->accept();
            stayedOpen = dialog->isVisible();
            // The refused name leaves the dialog open, so it is closed here to let FileSaveAs
            // return without a name.
            qobject_cast<QDialog*>(dialog)->reject();
        });
        const std::optional<std::string> name = frmComDialog::FileSaveAs(nullptr);
        QCOMPARE(unexpected, QString()); // refused before any question
        QVERIFY(stayedOpen);
        QVERIFY(!name.has_value());
        // Exactly one message: the refusal must not be followed by a second warning when the
        // dialog is then cancelled.
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0], WarningMessage(message.toStdString(), "Save As"));
    }

    void types_offered_and_the_extension_each_gives_data()
    {
        QTest::addColumn<int>("type"); // Text, CSV, PDF, All, as the Detail window offers them
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        // Held as an int, so that SaveForm need not be declared to Qt's meta-type system for the
        // table.
        QTest::addColumn<int>("form");
        QTest::newRow("text: the default extension txt") << 0 << "plan"
                                                         << "plan.txt" << int(SaveForm::Text);
        QTest::newRow("CSV: plan gives plan.csv") << 1 << "plan"
                                                  << "plan.csv" << int(SaveForm::Csv);
        QTest::newRow("PDF: plan gives plan.pdf") << 2 << "plan"
                                                  << "plan.pdf" << int(SaveForm::Pdf);
        QTest::newRow("all files: txt, the report") << 3 << "plan"
                                                    << "plan.txt" << int(SaveForm::Text);
        // The two rows from here settle who wins when name and type disagree: an extension typed
        // while Text stays selected decides the form, but choosing a type afterwards replaces the
        // extension typed.
        QTest::newRow("a .pdf name with text chosen is a PDF file") << 0 << "plan.pdf"
                                                                    << "plan.pdf" << int(SaveForm::Pdf);
        QTest::newRow("choosing CSV changes a .txt typed before") << 1 << "plan.txt"
                                                                  << "plan.csv" << int(SaveForm::Csv);
    }
    void types_offered_and_the_extension_each_gives()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(int, form);
        // The order fixes what the `type` column means: 0 is text, 1 CSV, 2 PDF and 3 all files.
        static constexpr std::array<SaveAsType, 4> kTypes = {kTextFiles, kCsvFiles, kPdfFiles, kAllFiles};
        test::MessageRecorder recorder;
        OnNextModal chooser(nullptr, [&](QWidget* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QStringList offered;
            for (int k = 0; k < types->count(); ++k)
                offered << types->itemText(k);
            QCOMPARE(offered,
                     QStringList({"Text Files(*.txt)", "CSV Files(*.csv)", "PDF Files(*.pdf)", "All Files(*.*)"}));
            QCOMPARE(types->currentIndex(), 0);
            qobject_cast<QFileDialog*>(dialog)->setDirectory(folder.path());
            TypeName(dialog, In(qPrintable(typed)));
            // Chosen as the user chooses it, after typing the name (text is chosen already).
            if (type != types->currentIndex()) {
                // Skipped for the text rows, whose type is already current. Setting the index does
                // not count as a user's choice, so the two signals that report one follow it.
                types->setCurrentIndex(type);
                emit types->activated(type);
                emit types->textActivated(types->currentText());
            }
            qobject_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<SaveAsTarget> target = frmComDialog::FileSaveAs(nullptr, kTypes);
        QVERIFY(chooser.handled());
        QVERIFY(recorder.messages.empty());
        QVERIFY(target.has_value());
        // Path and form are checked separately, since a right extension with the wrong form would
        // put the wrong contents into the file.
        QCOMPARE(QString::fromStdString(target->path), In(qPrintable(chosen)));
        QCOMPARE(int(target->form), form);
    }

    void the_seam_carries_the_type_chosen()
    {
        // As through the dialog: the type's extension for a name without one, and its form.
        static constexpr std::array<SaveAsType, 4> kTypes = {kTextFiles, kCsvFiles, kPdfFiles, kAllFiles};
        // The answer gives "plan" and index 1, the CSV type, so the path must come back as
        // plan.csv although no dialog has added the extension.
        test::SaveAsAnswer answer(In("plan").toStdString(), 1);
        const std::optional<SaveAsTarget> target = frmComDialog::FileSaveAs(nullptr, kTypes);
        QVERIFY(target.has_value());
        QCOMPARE(QString::fromStdString(target->path), In("plan.csv"));
        QCOMPARE(target->form, SaveForm::Csv);
        QCOMPARE(
            answer.offered,
            (std::vector<std::string>{"Text Files(*.txt)", "CSV Files(*.csv)", "PDF Files(*.pdf)", "All Files(*.*)"}));
    }

    void the_seam_answers_without_a_dialog()
    {
        test::SaveAsAnswer answer(In("chosen.txt").toStdString());
        const std::optional<std::string> name = frmComDialog::FileSaveAs(nullptr);
        QCOMPARE(name, std::optional(In("chosen.txt").toStdString()));
        QCOMPARE(answer.asked, 1);
        // topLevelWidgets also lists hidden windows, so a dialog that was built but not shown, and
        // still exists, would be found too.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmComDialog*>(window));
    }
};

// QTEST_MAIN creates a QApplication before the tests run, which the widgets here need. The moc
// file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSaveAsDialog)
#include "test_frmComDialog.moc"
