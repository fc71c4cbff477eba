// The two "Please Wait" windows: layout, fonts, and the rules of Cancel they share.

#include "ui/app/application.h"
#include "ui/jobs/frmMessage.h"
#include "ui/jobs/frmStatusBar.h"
#include "ui/jobs/progress.h"
#include "ui/kit/look.h"
#include "ui/kit/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace calverdon;

namespace {

// Asks the window to close as the window system does (Qt Test marks the event as coming
// from it).
void CloseFromWindowSystem(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(window, &close); // sendEvent would clear the mark
}

std::unique_ptr<WaitWindow> Make(const QString& kind)
{
    if (kind == "frmStatusBar")
        return std::make_unique<frmStatusBar>();
    auto message = std::make_unique<frmMessage>();
    message->SetCaption("Please Wait");
    message->SetLabel("Printing Page 1....");
    return message;
}

} // namespace

class TestWaitWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    void status_bar_window_layout()
    {
        frmStatusBar window;
        QCOMPARE(window.windowTitle(), QString("Please Wait"));
        QCOMPARE(window.size(), QSize(Px(3375), Px(1260)));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.picStatusBar->geometry(), TwipsRect(120, 180, 3135, 390));
        QCOMPARE(window.picStatusBar->ForeColor(), QColor(0x00, 0x00, 0x80));
        QCOMPARE(window.picStatusBar->Image().pixel(0, 0), QColor(Qt::white).rgb());
        QCOMPARE(window.cmdCancel->geometry(), TwipsRect(1080, 810, 1215, 375));
        QCOMPARE(window.cmdCancel->text(), QString("&Cancel"));
    }

    void message_window_layout_and_fonts()
    {
        frmMessage window;
        window.SetCaption("Please Wait");
        window.SetLabel("Printing Page 12....");
        QCOMPARE(window.windowTitle(), QString("Please Wait"));
        QCOMPARE(window.size(), QSize(Px(2565), Px(1545)));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.Label1->geometry(), TwipsRect(120, 270, 2295, 375));
        QCOMPARE(window.Label1->text(), QString("Printing Page 12...."));
        QVERIFY(window.Label1->alignment() & Qt::AlignHCenter);
        QVERIFY(window.Label1->wordWrap());
        QCOMPARE(window.cmdCancel->geometry(), TwipsRect(720, 900, 1215, 375));
        QCOMPARE(window.cmdCancel->text(), QString("&Cancel"));

        const QString family = DialogFont().family();
        QCOMPARE(window.font().family(), family);
        QCOMPARE(window.font().pointSizeF(), 9.75);
        QCOMPARE(window.Label1->font().pointSizeF(), 8.25);
        QCOMPARE(window.cmdCancel->font().pointSizeF(), 8.25);
        QVERIFY(window.Label1->fontMetrics().horizontalAdvance(window.Label1->text()) <= window.Label1->width());
    }

    void cancel_token_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("progress window") << "frmStatusBar";
        QTest::newRow("wait window") << "frmMessage";
    }
    void cancel_token()
    {
        QFETCH(QString, kind);
        // A window loaded after one whose Cancel was pressed starts with nothing asked.
        std::unique_ptr<WaitWindow> earlier = Make(kind);
        earlier->Token().Cancel();
        std::unique_ptr<WaitWindow> window = Make(kind);
        CancelToken& token = window->Token();
        QVERIFY(!token.StopRequested());
        earlier.reset();
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(window->windowType(), Qt::Tool); // kept out of the task bar
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Cancel cancels the token; pressing twice is the same as once.
        auto* cancel = window->findChild<QPushButton*>("cmdCancel");
        cancel->click();
        QVERIFY(token.Cancelled());
        cancel->click();
        QVERIFY(token.Cancelled());

        // Becoming the active window again drops the pending Cancel.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(token.Cancelled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!token.Cancelled());
        // Alt+C counts at the key press, not only when the button's animated click follows.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(token.Cancelled());
        QTRY_VERIFY(!cancel->isDown()); // the animation has ended

        // A click on Cancel while another window is active: the window system may report
        // the activation that the press brings only after the click, and the Cancel stands.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        token.Reset();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(token.Cancelled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(token.Cancelled());
        token.Reset();

        // Escape is Cancel, wherever the focus is in the window.
        QTest::keyClick(cancel, Qt::Key_Escape);
        QVERIFY(token.Cancelled());
        token.Reset();

        // Closing it from the window system asks to cancel; the operation closes it.
        CloseFromWindowSystem(window.get());
        QVERIFY(token.Cancelled());
        QVERIFY(window->isVisible());
        window->close();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestWaitWindows)
#include "test_waitwindows.moc"
