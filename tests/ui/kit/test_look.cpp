// The look of the program's windows: captions stay readable on the grey while a window is
// disabled (a schedule builds or prints, a message about it is shown), and the dialog font is
// theirs alone.

#include "support/windows.h"
#include "ui/about/frmAbout.h"
#include "ui/calculator/frmCalverdo.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/documents/frmFileView.h"
#include "ui/jobs/frmMessage.h"
#include "ui/jobs/frmStatusBar.h"
#include "ui/kit/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace calverdon;

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor color)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The part of a control where only its caption is drawn: inside a label's frame, a button's
// bevel, or beside an option's circle.
QRect CaptionArea(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->contentsRect().adjusted(2, 2, -2, -2);
    auto* button = qobject_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect area = control->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, control);
    return radio ? area : area.adjusted(2, 2, -2, -2);
}

// The darkest colour drawn in the area: the caption's text, where the area holds nothing else.
QColor Darkest(QWidget* control, const QRect& area)
{
    const QImage image = control->grab().toImage();
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Luminance(image.pixelColor(x, y)) < Luminance(darkest))
                darkest = image.pixelColor(x, y);
    return darkest;
}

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
            const double contrast = Contrast(Darkest(control, CaptionArea(control)), kFormBackground);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QStringLiteral("%1: %2 to 1").arg(control->objectName()).arg(contrast)));
        }

        // Disabled entries too, on their white.
        if (window == "frmCalverdo") {
            auto* entry = form->findChild<QLineEdit*>("txtPV");
            entry->setText("10,000.00");
            const QColor text = Darkest(entry, entry->rect().adjusted(4, 4, -4, -4));
            QVERIFY(Contrast(text, entry->palette().color(QPalette::Disabled, QPalette::Base)) >= 3.0);
        }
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
