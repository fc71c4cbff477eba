// The balance chart as the X server shows it: the lines' colours where the first and the last
// period's values are computed to lie, and the plot's white around them.

#include "support/windows.h"
#include "ui/detail/balancechart.h"
#include "ui/detail/frmDetailGrid.h"
#include "ui/kit/look.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace calverdon;

namespace {

// True when a pixel of `colour` lies within one pixel of `at`: a line two pixels wide covers
// its computed point and one neighbour.
bool ColourNear(const QImage& shot, QPoint at, const QColor& colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (shot.pixelColor(at + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

} // namespace

class TestChartOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::StartAsProgram(); }

    void lines_lie_where_their_values_are_computed()
    {
        frmDetailGrid window;
        window.SetParam(10000, 0, -1027.71, 10, 12, 6, false); // the typical loan
        QVERIFY(window.LoadDetailGrid());
        window.ShowPane(DetailPane::Chart);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QWidget*>("cmdClose")->setFocus();
        auto* chart = window.findChild<BalanceChart*>("picChart");

        struct Probe {
            const char* what;
            QPoint at;
            QColor colour;
        };
        const Probe probes[] = {
            {"balance after period 1", chart->BalancePoint(1), kBalanceLineColor},
            {"balance after period 10", chart->BalancePoint(10), kBalanceLineColor},
            {"total interest after period 1", chart->InterestPoint(1), kInterestLineColor},
            {"total interest after period 10", chart->InterestPoint(10), kInterestLineColor},
        };
        // The balance falls from the top of the plot to zero at its bottom right.
        QVERIFY(chart->BalancePoint(1).y() < chart->BalancePoint(10).y());
        QVERIFY(chart->BalancePoint(1).x() < chart->BalancePoint(10).x());

        QImage shot;
        auto painted = [&] {
            shot = window.screen()->grabWindow(window.winId()).toImage();
            for (const Probe& probe : probes)
                if (!ColourNear(shot, chart->mapTo(&window, probe.at), probe.colour))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(painted(), 5000);
        for (const Probe& probe : probes)
            QVERIFY2(ColourNear(shot, chart->mapTo(&window, probe.at), probe.colour), probe.what);

        // Save As draws its picture with the code that paints the screen: drawn at the size
        // shown, it is what the screen shows (the pointer and the focus away).
        const QImage onScreen = shot.copy(QRect(chart->mapTo(&window, QPoint(0, 0)), chart->size()));
        QCOMPARE(chart->Drawn(chart->size(), 1.0, kFormBackground).convertToFormat(onScreen.format()), onScreen);

        // Half way between the two balances, well above the line: the plot's white (or the
        // light grey of a grid line).
        const QPoint between((chart->BalancePoint(1).x() + chart->BalancePoint(10).x()) / 2,
                             chart->BalancePoint(1).y() + 4);
        QVERIFY(shot.pixelColor(chart->mapTo(&window, between)).lightness() > 200);
    }
};

QTEST_MAIN(TestChartOnScreen)
#include "test_chart_xvfb.moc"
