// The look of the program's windows: captions stay readable on the grey while a window is
// disabled (a schedule builds or prints, a message about it is shown), everything looks the
// same under a dark desktop theme and a style of the desktop's, and the dialog font is theirs
// alone.

#include "support/colours.h"
#include "support/detail_window.h"
#include "support/windows.h"
#include "ui/about/frmAbout.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/jobs/frmMessage.h"
#include "ui/jobs/frmStatusBar.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace calverdon;
using test::CaptionArea;
using test::Contrast;
using test::Darkest;

namespace {

std::unique_ptr<QWidget> MakeWindow(const QString& kind)
{
    if (kind == "frmCalverdo")
        return std::make_unique<frmCalverdo>();
    if (kind == "frmDetailGrid")
        return std::make_unique<frmDetailGrid>();
    if (kind == "frmFileView")
        return std::make_unique<frmFileView>();
    if (kind == "frmAbout")
        return std::make_unique<frmAbout>(nullptr);
    if (kind == "frmStatusBar")
        return std::make_unique<frmStatusBar>();
    return std::make_unique<frmMessage>();
}

// What a dark desktop theme gives every role the program's windows might leave to it: light
// text on dark grey, dark entry boxes, dark tool tips (as a KDE colour scheme has them).
QPalette DarkThemePalette()
{
    QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x32), QColor(0x5A, 0x5A, 0x5A),
                  QColor(0x1E, 0x1E, 0x1E), QColor(0x28, 0x28, 0x28), QColor(0xF0, 0xF0, 0xF0),
                  QColor(0xFF, 0xFF, 0xFF), QColor(0x24, 0x24, 0x24), QColor(0x32, 0x32, 0x32));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        dark.setColor(group, QPalette::HighlightedText, QColor(0xFC, 0xFC, 0xFC));
        dark.setColor(group, QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
        dark.setColor(group, QPalette::ToolTipText, QColor(0xFC, 0xFC, 0xFC));
        dark.setColor(group, QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(group, QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
        dark.setColor(group, QPalette::Link, QColor(0x29, 0x80, 0xB9));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    return dark;
}

// A style of the desktop's, as QT_STYLE_OVERRIDE names one, that brings its own colours: the
// application's and, as it polishes them, the menus'.
class DesktopStyle : public QProxyStyle {
public:
    DesktopStyle()
        : QProxyStyle(QStringLiteral("Windows"))
    {
    }
    void polish(QPalette& palette) override { palette = DarkThemePalette(); }
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QMenu*>(widget) != nullptr)
            widget->setPalette(DarkThemePalette());
    }
    using QProxyStyle::polish;
};

struct Picture {
    QString name;
    QImage image;
};

void AddMenus(std::vector<Picture>& pictures, const QString& window, QMenuBar* bar)
{
    for (QAction* item : bar->actions()) {
        QMenu* menu = item->menu();
        menu->popup(QPoint(0, 0));
        if (!QTest::qWaitForWindowExposed(menu))
            qFatal("the menu did not open");
        pictures.push_back({window + " " + item->text(), menu->grab().toImage()});
        menu->hide();
    }
}

// Every window of the program as it is drawn, enabled and disabled, with its menus, a
// message box, an entry box's own menu, and the Detail window's grids and chart with a
// schedule in them.
std::vector<Picture> Pictures()
{
    std::vector<Picture> pictures;
    for (const char* kind : {"frmCalverdo", "frmDetailGrid", "frmFileView", "frmAbout", "frmStatusBar", "frmMessage"}) {
        const std::unique_ptr<QWidget> window = MakeWindow(kind);
        pictures.push_back({kind, window->grab().toImage()});
        window->setEnabled(false);
        pictures.push_back({QString(kind) + " disabled", window->grab().toImage()});
        window->setEnabled(true);
        if (auto* main = qobject_cast<QMainWindow*>(window.get()))
            AddMenus(pictures, kind, main->menuBar());
        if (auto* entry = window->findChild<QLineEdit*>("txtPV")) {
            entry->setText("10,000.00");
            const std::unique_ptr<QMenu> own(entry->createStandardContextMenu());
            own->popup(QPoint(0, 0));
            if (!QTest::qWaitForWindowExposed(own.get()))
                qFatal("the entry box's menu did not open");
            pictures.push_back({"entry box menu", own->grab().toImage()});
        }
    }
    const auto detail = test::ShownDetail(10000, -1027.71, 10, 12, 6);
    detail->findChild<QTableView*>("grdDetail")->selectRow(1);
    for (const DetailPane pane : {DetailPane::Periods, DetailPane::YearlyTotals, DetailPane::Chart}) {
        detail->ShowPane(pane);
        pictures.push_back({"Detail pane " + QString::number(int(pane)), detail->centralWidget()->grab().toImage()});
    }
    CalverdonMessageBox box(nullptr, WarningMessage("There is not a valid entry for Future Value.", "Error!"));
    pictures.push_back({"message box", box.grab().toImage()});
    QToolTip::showText(QPoint(0, 0), QStringLiteral("Payment(-)/Deposit(+)"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            pictures.push_back({"tool tip", window->grab().toImage()});
    QToolTip::hideText();
    if (pictures.back().name != "tool tip")
        qFatal("no tool tip was shown");
    return pictures;
}

void CompareWithLight(const std::vector<Picture>& light)
{
    const std::vector<Picture> now = Pictures();
    QCOMPARE(now.size(), light.size());
    for (std::size_t k = 0; k < now.size(); ++k)
        QVERIFY2(now[k].image == light[k].image, qPrintable(now[k].name));
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void initTestCase() { test::StartAsProgram(folder.path()); }

    void disabled_captions_stay_readable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("controls"); // empty: every push button of the window
        QTest::newRow("calculator while a schedule builds")
            << "frmCalverdo"
            << QStringList{"Label1", "Label2", "Label3", "optBeginEnd(0)", "optBeginEnd(1)", "cmdPMT", "cmdDetailGrid"};
        QTest::newRow("Detail window while its schedule prints") << "frmDetailGrid" << QStringList();
        QTest::newRow("viewer") << "frmFileView" << QStringList();
        QTest::newRow("About window") << "frmAbout" << QStringList();
        QTest::newRow("progress window") << "frmStatusBar" << QStringList();
        QTest::newRow("wait window") << "frmMessage" << QStringList();
    }
    void disabled_captions_stay_readable()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, controls);
        const std::unique_ptr<QWidget> form = MakeWindow(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->setEnabled(false);
        QList<QWidget*> checked;
        for (const QString& name : controls)
            checked << form->findChild<QWidget*>(name);
        if (controls.isEmpty())
            for (QPushButton* button : form->findChildren<QPushButton*>())
                checked << button;
        QVERIFY(!checked.isEmpty());
        for (QWidget* control : checked) {
            QVERIFY(control != nullptr);
            const double contrast = Contrast(Darkest(control->grab().toImage(), CaptionArea(control)), kFormBackground);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QStringLiteral("%1: %2 to 1").arg(control->objectName()).arg(contrast)));
        }

        // Disabled entries too, on their white.
        if (window == "frmCalverdo") {
            auto* entry = form->findChild<QLineEdit*>("txtPV");
            entry->setText("10,000.00");
            const QColor text = Darkest(entry->grab().toImage(), entry->rect().adjusted(4, 4, -4, -4));
            QVERIFY(Contrast(text, entry->palette().color(QPalette::Disabled, QPalette::Base)) >= 3.0);
        }
    }

    void a_dark_theme_changes_nothing()
    {
        // The windows, menus and message boxes look as they do on a light desktop, for a
        // theme that is dark when the windows are made and for one that turns dark while
        // they are open.
        const std::vector<Picture> light = Pictures();
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(DarkThemePalette());
        CompareWithLight(light);
        QApplication::setPalette(desktop);
    }

    void a_style_of_the_desktops_changes_nothing()
    {
        const std::vector<Picture> light = Pictures();
        const QPalette desktop = QApplication::palette();
        QApplication::setStyle(new DesktopStyle); // as QT_STYLE_OVERRIDE sets it, before the program's set-up
        ApplyApplicationLook();
        QCOMPARE(QApplication::style()->name(), QString("fusion"));
        CompareWithLight(light);
        QApplication::setPalette(desktop);
    }

    void the_dialog_font_is_the_program_windows_own()
    {
        const QFont desktop = QApplication::font();
        QVERIFY(desktop != DialogFont());
        for (const char* kind : {"frmCalverdo", "frmDetailGrid", "frmFileView", "frmAbout", "frmStatusBar"})
            QCOMPARE(MakeWindow(kind)->font(), DialogFont());
        QMessageBox box;
        QCOMPARE(box.font(), desktop);
    }
};

QTEST_MAIN(TestLook)
#include "test_look.moc"
