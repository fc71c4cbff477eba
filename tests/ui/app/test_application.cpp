// The program's icon, built into it, is given to its windows once the first of them has
// painted: not before, so that reading it does not delay the first window.

#include "ui/app/application.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTest>

using namespace calverdon;

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void the_icon_comes_after_the_first_paint()
    {
        QLabel first(QStringLiteral("Calverdon"));
        GiveIconAfterFirstPaint(&first);
        QCoreApplication::processEvents();
        QVERIFY(QApplication::windowIcon().isNull()); // not shown, not painted
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{QSize(48, 48), QSize(128, 128)}));
        QCOMPARE(first.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
};

QTEST_MAIN(TestApplication)
#include "test_application.moc"
