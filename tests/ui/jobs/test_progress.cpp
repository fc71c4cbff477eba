// The progress bar: its percentage rules and the picture DrawProgress leaves in the box.

#include "core/jobs/progress_percent.h"
#include "ui/app/application.h"
#include "ui/jobs/progress.h"
#include "ui/kit/placement.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace calverdon;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDarkBlue = 0xFF000080;

// What the box must show: the text in dark blue centred on the white box by the box's
// outer size, then every pixel left of the bar's end inverted against dark blue.
QImage ExpectedPicture(const PictureBox& box, const QString& text, int barWidth)
{
    QImage picture(box.Image().size(), QImage::Format_RGB32);
    picture.fill(kWhite);
    const QFontMetrics metrics(box.font());
    const int x = static_cast<int>(std::lround((box.width() - metrics.horizontalAdvance(text)) / 2.0));
    const int y = static_cast<int>(std::lround((box.height() - metrics.height()) / 2.0));
    QPainter painter(&picture);
    painter.setFont(box.font());
    painter.setPen(QColor(kDarkBlue));
    painter.drawText(x, y + metrics.ascent(), text);
    painter.end();
    for (int row = 0; row < picture.height(); ++row)
        for (int column = 0; column < std::min(barWidth, picture.width()); ++column) {
            const QRgb pixel = picture.pixel(column, row);
            picture.setPixel(column, row, 0xFF000000 | (~(pixel ^ kDarkBlue) & 0x00FFFFFF));
        }
    return picture;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    void percentage_data()
    {
        QTest::addColumn<float>("fraction");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0.0F << "0%";
        QTest::newRow("a little is at least 1%") << 0.004F << "1%";
        QTest::newRow("rounded half up") << 0.005F << "1%";
        QTest::newRow("37%") << 0.37F << "37%";
        QTest::newRow("0.994 rounds down") << 0.994F << "99%";
        QTest::newRow("almost done is at most 99%") << 0.996F << "99%";
        QTest::newRow("done") << 1.0F << "100%";
    }
    void percentage()
    {
        QFETCH(float, fraction);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ProgressText(fraction)), text);
    }

    void picture_data()
    {
        QTest::addColumn<float>("fraction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("barWidth"); // of the 209-pixel box of the progress window
        QTest::newRow("0: text alone, no bar") << 0.0F << "0%" << 0;
        QTest::newRow("0.004: 1% and a bar of one pixel") << 0.004F << "1%" << 1;
        QTest::newRow("0.37: bar left of the text") << 0.37F << "37%" << 77;
        QTest::newRow("0.5: the bar ends inside the text") << 0.5F << "50%" << 105;
        QTest::newRow("0.996: 99% inverted") << 0.996F << "99%" << 208;
        QTest::newRow("1: full bar, 100% in white") << 1.0F << "100%" << 209;
    }
    void picture()
    {
        QFETCH(float, fraction);
        QFETCH(QString, text);
        QFETCH(int, barWidth);
        QWidget host;
        PictureBox box(&host);
        box.setGeometry(TwipsRect(120, 180, 3135, 390));
        box.SetForeColor(Qt::red); // DrawProgress sets its own colours
        box.Image().fill(Qt::green); // and clears what was drawn before
        DrawProgress(&box, fraction);

        const QImage& image = box.Image();
        QCOMPARE(image, ExpectedPicture(box, text, barWidth));
        // The plain facts behind that picture: a dark blue bar from the left edge, white
        // after it, and the text under the bar in white.
        QCOMPARE(image.pixel(0, 0), barWidth > 0 ? kDarkBlue : kWhite);
        QCOMPARE(image.pixel(image.width() - 1, 0), barWidth >= image.width() ? kDarkBlue : kWhite);
        if (barWidth > 0 && barWidth < image.width()) {
            QCOMPARE(image.pixel(barWidth - 1, 1), kDarkBlue);
            QCOMPARE(image.pixel(barWidth, 1), kWhite);
        }
        // The text under the bar stays visible: not every pixel there is the bar's blue.
        const QFontMetrics metrics(box.font());
        const int textLeft = static_cast<int>(std::lround((box.width() - metrics.horizontalAdvance(text)) / 2.0));
        const int textTop = static_cast<int>(std::lround((box.height() - metrics.height()) / 2.0));
        int shown = 0;
        for (int column = textLeft; column < std::min(barWidth, image.width()); ++column)
            for (int row = textTop; row < std::min(textTop + metrics.height(), image.height()); ++row)
                shown += image.pixel(column, row) != kDarkBlue;
        QCOMPARE(shown > 0, barWidth > textLeft);
        QCOMPARE(box.ForeColor(), QColor(kDarkBlue));
        QCOMPARE(box.BackColor(), QColor(kWhite));
    }

    void the_drawing_survives_repaints()
    {
        QWidget host;
        PictureBox box(&host);
        box.setGeometry(TwipsRect(6000, 180, 1815, 285));
        DrawProgress(&box, 0.5F);
        const QImage drawn = box.Image();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        box.repaint();
        const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(box.contentsRect()), drawn);
    }
};

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
