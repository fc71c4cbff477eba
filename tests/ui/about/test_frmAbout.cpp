// The About window: layout, texts, one window brought to the front, License and
// Acknowledgments.

#include "core/program/buildsettings.h"
#include "core/program/globals.h"
#include "support/recorders.h"
#include "support/windows.h"
#include "ui/about/frmAbout.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <set>

using namespace calverdon;

namespace {

// Looks the control up in the About window open at this moment, so a test must call
// ShowAboutWindow first. A child of the right name but another type than T is not found either.
template <typename T = QWidget>
T* Control(const char* name)
{
    frmAbout* about = OpenAboutWindow();
    T* control = about != nullptr ? about->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    // Ends the whole test program: QVERIFY can only return from a void function, and callers use
    // the result without checking it.
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

} // namespace

// The tests share one program folder, which lives as long as this object, but no windows: each
// opens its own.
class TestAbout : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        test::StartAsProgram(folder.path());
    }

    // Runs after each test, also a failed one, so no window is carried into the next. Deleting a
    // null pointer does nothing, which covers tests that never opened the viewer or already closed
    // the window.
    void cleanup()
    {
        delete OpenAboutWindow();
        delete OpenFileView();
    }

    void layout_texts_and_tab_order()
    {
        ShowAboutWindow();
        frmAbout* about = OpenAboutWindow();
        QVERIFY(about != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->windowTitle(), QString("About Calverdon"));
        QCOMPARE(about->size(), QSize(Px(5310), Px(4425)));
        // Equal limits leave the user no size to drag to.
        QCOMPARE(about->minimumSize(), about->maximumSize()); // fixed border
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!about->isModal());
        // Centered on the whole screen, frame included: a frame 400 wide on a screen 1920 wide
        // stands at x = (1920 - 400) / 2 = 760.
        const QRect screen = about->screen()->geometry();
        QCOMPARE(about->frameGeometry().topLeft(),
                 QPoint((screen.width() - about->frameGeometry().width()) / 2,
                        (screen.height() - about->frameGeometry().height()) / 2));

        // Left, top, width and height are in the units TwipsRect takes, not in pixels. A null
        // caption marks a label, whose text is checked further down.
        struct Place {
            const char* name;
            const char* caption;
            int l, t, w, h;
        };
        const Place places[] = {
            {"Label1", nullptr, 240, 240, 4815, 615},
            {"Label2", nullptr, 360, 1080, 4695, 855},
            {"cmdLicense", "&License", 3000, 2880, 1575, 375},
            {"cmdAcknowledge", "&Acknowledgments", 3000, 3360, 1575, 375},
            {"cmdOK", "O&K", 840, 3240, 1215, 495},
        };
        for (const Place& p : places) {
            QCOMPARE(Control(p.name)->geometry(), TwipsRect(p.l, p.t, p.w, p.h));
            if (p.caption == nullptr)
                continue;
            // Asking for a QPushButton also checks the type of the control.
            auto* button = Control<QPushButton>(p.name);
            QCOMPARE(button->text(), QString(p.caption));
            // The ampersand marks the shortcut letter and takes no room of its own: "O&K" is
            // measured as "OK".
            const QString shown = QString(p.caption).remove('&');
            // At least 8 pixels must remain beside the caption, so that it is not cut off in the
            // font in use.
            QVERIFY2(button->fontMetrics().horizontalAdvance(shown) <= button->width() - 8, p.caption);
        }

        QCOMPARE(Control<QLabel>("Label1")->text(),
                 QString("Calverdon (TM) version 4.1 for Linux\r\n") + Q(CopyrightNotice));
        QVERIFY(Control<QLabel>("Label1")->alignment() & Qt::AlignHCenter);
        QCOMPARE(Control<QLabel>("Label2")->text(),
                 "Contact points are:\r\nPostal Mail: " + Q(PostalAddress) + "\r\nE-mail: " + Q(SupportEmail) + "\r\n");
        // Plain text keeps Qt from guessing the format and reading characters of the notice as
        // markup.
        QCOMPARE(Control<QLabel>("Label1")->textFormat(), Qt::PlainText);

        // The walk below starts from the button that has the focus when the window opens.
        QCOMPARE(QApplication::focusWidget(), Control("cmdOK"));
        QWidget* current = Control("cmdOK");
        for (const char* next : {"cmdLicense", "cmdAcknowledge", "cmdOK"}) {
            // Steps at least once, then past widgets that Tab does not stop at, such as labels.
            // The third name is the starting button again, which proves that the three form a
            // closed ring with no other stop between them.
            do
                current = current->nextInFocusChain();
            while (!(current->focusPolicy() & Qt::TabFocus));
            QCOMPARE(current->objectName(), QString(next));
        }
    }

    void one_window_brought_to_the_front()
    {
        ShowAboutWindow();
        // QPointer becomes null by itself when the window is destroyed, which is how closing is
        // detected below.
        QPointer<frmAbout> first = OpenAboutWindow();
        first->move(10, 20); // where the user put it
        ShowAboutWindow();
        QCOMPARE(OpenAboutWindow(), first.data());
        // A newly opened window is centered, so one still at (10, 20) was not placed a second
        // time.
        QCOMPARE(first->pos(), QPoint(10, 20)); // not loaded again
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        QTest::mouseClick(Control<QPushButton>("cmdOK"), Qt::LeftButton);
        // Retried while events are processed, because the window may be destroyed only after the
        // click has returned.
        QTRY_VERIFY(first.isNull());
        ShowAboutWindow();
        first = OpenAboutWindow();
        // A new window for the second way out: Escape must destroy it just as OK did.
        QVERIFY(QTest::qWaitForWindowActive(first));
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY(first.isNull());
    }

    void license_opens_the_viewer()
    {
        // In place before the click, so that the message about the missing file is recorded and
        // not shown.
        test::MessageRecorder recorder;
        ShowAboutWindow();
        QTest::mouseClick(Control<QPushButton>("cmdLicense"), Qt::LeftButton);
        // The count comes first: a failed QCOMPARE leaves the test, so messages[0] is not read
        // from an empty list.
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(recorder.messages[0].title, std::string("File not found!"));
        QVERIFY(recorder.LastText().starts_with(Globals().LicensePath + " file not found!"));
        QVERIFY(OpenFileView() == nullptr);

        // The missing file had to be tested before this, since the file now stays in the shared
        // folder. The unnamed stream is closed at the end of the statement, so the text is on disk
        // before the next click.
        std::ofstream(Globals().LicensePath) << "MIT License\n";
        QTest::mouseClick(Control<QPushButton>("cmdLicense"), Qt::LeftButton);
        QVERIFY(OpenFileView() != nullptr);
        QCOMPARE(OpenFileView()->windowTitle(), QString("Documentation"));
        QCOMPARE(OpenFileView()->CurrentFilePath(), Globals().LicensePath);
        QVERIFY(OpenAboutWindow() != nullptr); // the About window stays open
    }

    void acknowledgments()
    {
        test::MessageRecorder recorder;
        ShowAboutWindow();
        QTest::mouseClick(Control<QPushButton>("cmdAcknowledge"), Qt::LeftButton);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        // The whole message is compared, title included. qVersion() gives the version of the Qt
        // library loaded at run time, so the expected text follows the installed library.
        QCOMPARE(recorder.messages[0],
                 InformationMessage("Microsoft and Windows are registered trademarks of Microsoft Corporation.\r\n\r\n"
                                    "Calverdon uses the Qt toolkit, version "
                                        + std::string(qVersion())
                                        + ", under the GNU Lesser General Public License version 3 (LGPL-3.0), "
                                          "https://www.gnu.org/licenses/lgpl-3.0.html.\r\n\r\n"
                                          "The source code of Qt is available from https://download.qt.io/. On "
                                          "Debian, the command\r\n"
                                          "    apt-get source qt6-base\r\n"
                                          "fetches the source code of the Qt libraries installed.",
                                    "Acknowledgments"));
    }
};

// Creates the QApplication that the widgets and StartAsProgram need before any test runs.
QTEST_MAIN(TestAbout)
#include "test_frmAbout.moc"
