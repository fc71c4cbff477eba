// The program's windows on a real X server under GTK's dark Adwaita theme (Qt's GTK platform
// theme, as a GNOME-like desktop loads it): the screen shows black captions on the grey, white
// entry boxes and grids with black text, and light menus, as on a light desktop.

#include "support/colours.h"
#include "support/detail_window.h"
#include "support/windows.h"
#include "ui/about/frmAbout.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/balancechart.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/jobs/frmMessage.h"
#include "ui/jobs/frmStatusBar.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace calverdon;
using test::CaptionArea;
using test::Commonest;
using test::Contrast;
using test::Darkest;

namespace {

// What the X server shows of the window, once it shows what the window draws.
QImage Screenshot(QWidget* window)
{
    // The function returns a picture, so it cannot use QVERIFY; a window that never appears ends
    // the whole run here instead.
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("%s was not shown", qPrintable(window->objectName()));
    // Both pictures are brought to RGB32, because QImage counts pictures of different formats as
    // unequal even where they look the same.
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shot;
    // Each poll overwrites `shot`, so after a timeout it still holds the last state of the screen.
    // `drawn` is taken once, before the polling, and stays the reference.
    auto shown = [&] {
        shot = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return shot == drawn;
    };
    // A mismatch after five seconds only warns: the callers then judge what the screen really
    // shows, which is the point of the test.
    if (!QTest::qWaitFor(shown, 5000))
        qWarning("%s: the screen does not show what the window draws", qPrintable(window->objectName()));
    return shot;
}

// The control's area of the screenshot of its window, shrunk by `inset` pixels.
QRect AreaOf(QWidget* control, QRect area, int inset = 0)
{
    // `area` is in the control's own coordinates, while the screenshot starts at the window's top
    // left corner. A 100 by 20 entry at (10, 30) with an inset of 4 gives a 92 by 12 area at (14,
    // 34).
    return area.translated(control->mapTo(control->window(), QPoint(0, 0))).adjusted(inset, inset, -inset, -inset);
}

// Text in the area stands out from its background at the given contrast or more (no text is
// looked for with a contrast of 0); the background is `background` when one is named.
void ExpectReadable(const QImage& shot, const QRect& area, const QString& what, double least = 4.5,
                    QColor background = QColor())
{
    // The background is taken to be the area's commonest colour, so the area must hold more
    // background than text.
    const QColor ground = Commonest(shot, area);
    // The default QColor is invalid and skips this check. A failed QVERIFY2 returns from this
    // helper only: the test is marked as failed, but the caller goes on to its next control.
    if (background.isValid())
        QVERIFY2(ground == background, qPrintable(what + ": background " + ground.name()));
    if (least == 0)
        return;
    // The darkest pixel stands for the text. Light text on a dark ground therefore fails as well:
    // the darkest pixel is then about the ground itself, and the ratio falls to about 1.
    const double contrast = Contrast(Darkest(shot, area), ground);
    QVERIFY2(contrast >= least,
             qPrintable(QStringLiteral("%1: text at %2 to 1 on %3").arg(what).arg(contrast).arg(ground.name())));
}

// Every caption, entry box, grid and menu title of the window on the screen.
void ExpectWindowReadable(QWidget* window)
{
    // One screenshot serves all the checks below, so the window must not change until they are
    // done.
    const QImage shot = Screenshot(window);
    const QString name = window->objectName();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Hidden buttons are not in the screenshot, and a button without a caption has no text to
        // measure.
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // Disabled captions may be fainter, 3 to 1 instead of 4.5 to 1.
        ExpectReadable(shot, AreaOf(button, CaptionArea(button)), name + " " + button->objectName(),
                       button->isEnabled() ? 4.5 : 3.0);
    }
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            ExpectReadable(shot, AreaOf(label, CaptionArea(label)), name + " " + label->objectName());
    for (QLineEdit* entry : window->findChildren<QLineEdit*>()) {
        if (!entry->isVisible())
            continue;
        // A read-only entry is expected to blend into the form's grey; one that can be edited must
        // be exactly white.
        const QColor base = entry->isReadOnly() ? kFormBackground : QColor(Qt::white);
        // The inset of 4 keeps the frame out, whose dark pixels could pass for text. An empty
        // entry has only its background checked.
        ExpectReadable(shot, AreaOf(entry, entry->rect(), 4), name + " " + entry->objectName(),
                       entry->text().isEmpty() ? 0 : 4.5, base);
    }
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible())
            continue;
        // The viewport leaves out the headings, which have a ground of their own and are checked
        // next without naming it. The grid needs rows with text, or the contrast check fails.
        ExpectReadable(shot, AreaOf(grid->viewport(), grid->viewport()->rect()), name + " grid", 4.5, Qt::white);
        ExpectReadable(shot, AreaOf(grid->horizontalHeader(), grid->horizontalHeader()->rect(), 2),
                       name + " grid heading");
    }
    for (BalanceChart* chart : window->findChildren<BalanceChart*>())
        if (chart->isVisible())
            ExpectReadable(shot, AreaOf(chart, chart->rect()), name + " chart");
    // Menu titles are actions and not widgets, so the searches above miss them; the menu bar gives
    // their places.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        for (QAction* menu : main->menuBar()->actions())
            ExpectReadable(shot, AreaOf(main->menuBar(), main->menuBar()->actionGeometry(menu), 2),
                           name + " menu " + menu->text(), 4.5, kFormBackground);
}

// Each menu of the window's menu bar as it opens: light, with dark items.
void ExpectMenusReadable(QMainWindow* window)
{
    for (QAction* item : window->menuBar()->actions()) {
        QMenu* menu = item->menu();
        // popup() returns at once, where exec() would block until the menu closed. The menu is a
        // window of its own, so it gets its own screenshot.
        menu->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
        const QImage shot = Screenshot(menu);
        const QString what = window->objectName() + " menu " + item->text();
        // Only lightness is asked of the menu's ground, not one exact colour as for the menu bar.
        QVERIFY2(test::Luminance(Commonest(shot, menu->rect())) > 0.7, qPrintable(what));
        ExpectReadable(shot, menu->rect().adjusted(2, 2, -2, -2), what, 4.5);
        // Hidden before the next one opens, so that only one menu is up at a time.
        menu->hide();
    }
}

} // namespace

// The windows are judged by screenshots from the X server and not by their palettes. The folder is
// a member so that it lasts as long as the tests that run on it.
class TestDarkTheme : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    // The palette is read before StartAsProgram, while it is still the one the platform theme
    // gave. If this function fails, Qt Test runs none of the tests.
    void initTestCase()
    {
        // The desktop's theme is dark, as its palette shows: else this test would prove nothing.
        const QColor desktop = QApplication::palette().color(QPalette::Window);
        // Lightness runs from 0 to 255: a grey of #353535 gives 53 and passes, #F0F0F0 gives 240
        // and stops the test.
        QVERIFY2(desktop.lightness() < 100,
                 qPrintable("the GTK theme's palette is not dark (" + desktop.name()
                            + "): is Qt's GTK platform theme (qt6-gtk-platformtheme) installed?"));
        test::StartAsProgram(folder.path());
    }

    void the_windows_read_as_on_a_light_desktop_data()
    {
        QTest::addColumn<QString>("window");
        // The name is both the row's tag in the results and the value that chooses the window.
        for (const char* window : {"frmCalverdo", "frmFileView", "frmAbout", "frmStatusBar", "frmMessage"})
            QTest::newRow(window) << window;
    }
    void the_windows_read_as_on_a_light_desktop()
    {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> form;
        if (window == "frmCalverdo") {
            auto calculator = std::make_unique<frmCalverdo>();
            // Without a text the entry would have only its background checked.
            calculator->findChild<QLineEdit*>("txtPV")->setText("10,000.00");
            form = std::move(calculator);
        } else if (window == "frmFileView") {
            auto viewer = std::make_unique<frmFileView>();
            viewer->ShowDocument("Documentation", "Calverdon computes compound interest.\r\n");
            viewer->findChild<QAction*>("mnuFind")->trigger(); // Find's row too
            viewer->findChild<QLineEdit*>("txtFind")->setText("interest");
            form = std::move(viewer);
        } else if (window == "frmAbout") {
            form = std::make_unique<frmAbout>(nullptr);
        } else if (window == "frmStatusBar") {
            form = std::make_unique<frmStatusBar>();
        } else {
            auto wait = std::make_unique<frmMessage>();
            // Labels with no text are skipped, so the window needs one for its label to be tested.
            wait->SetLabel("Printing Page 1....");
            form = std::move(wait);
        }
        form->show();
        ExpectWindowReadable(form.get());
        if (auto* main = qobject_cast<QMainWindow*>(form.get()))
            ExpectMenusReadable(main);
    }

    void the_detail_window_reads_in_every_pane()
    {
        const auto detail = test::ShownDetail(10000, -1027.71, 10, 12, 6);
        // One window goes through all the panes. Only visible controls are checked, so each round
        // covers the pane just chosen and whatever stays in view beside it.
        for (const DetailPane pane : {DetailPane::Periods, DetailPane::YearlyTotals, DetailPane::Chart}) {
            detail->ShowPane(pane);
            ExpectWindowReadable(detail.get());
        }
        ExpectMenusReadable(detail.get());
    }

    void message_boxes_read_on_the_grey_data()
    {
        QTest::addColumn<bool>("question");
        QTest::newRow("a message") << false;
        QTest::newRow("the question before a file is replaced") << true;
    }
    void message_boxes_read_on_the_grey()
    {
        QFETCH(bool, question);
        std::unique_ptr<QMessageBox> box;
        if (question)
            box = std::make_unique<ReplaceQuestion>(nullptr, "plan.txt");
        else
            box = std::make_unique<CalverdonMessageBox>(
                nullptr, WarningMessage("There is not a valid entry for Future Value.", "Error!"));
        // show() lets the test go on, where exec() would wait for an answer.
        box->show();
        const QImage shot = Screenshot(box.get());
        // Labels without text, such as one holding only an icon, are left out. The static_cast is
        // reached only after qobject_cast has confirmed a label.
        for (QWidget* part : box->findChildren<QWidget*>())
            if ((qobject_cast<QLabel*>(part) != nullptr && !static_cast<QLabel*>(part)->text().isEmpty())
                || qobject_cast<QAbstractButton*>(part) != nullptr)
                ExpectReadable(shot, AreaOf(part, CaptionArea(part)), "message box " + part->objectName());
        QCOMPARE(Commonest(shot, box->rect()), kFormBackground);
    }
};

QTEST_MAIN(TestDarkTheme)
#include "test_darktheme_xvfb.moc"
