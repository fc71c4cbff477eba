// Menus, message boxes and the viewer's menus on a system whose fontconfig finds no
// proportional face for sans-serif: the only fonts here are Liberation's, as on a minimal
// Debian with fonts-liberation alone, where Qt's default face is Liberation Mono.

#include "support/windows.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace calverdon;

namespace {

// Debian's folder of fonts-liberation.
const char* const kLiberationFolder = "/usr/share/fonts/truetype/liberation";

bool FixedPitch(const QFont& font)
{
    // QFontInfo describes the face that was actually matched, which may differ from the family the
    // font asks for.
    return QFontInfo(font).fixedPitch();
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    // The default font as it was before StartAsProgram, kept to compare the program's font with.
    QFont desktop;

private slots:
    void initTestCase()
    {
        desktop = QApplication::font();
        // With a proportional default there would be nothing to replace and the tests below would
        // pass without proving anything, so the run stops here.
        QVERIFY2(FixedPitch(desktop),
                 qPrintable("the default face is " + QFontInfo(desktop).family()
                            + ", not a fixed-pitch one: the test's fonts are not as meant"));
        test::StartAsProgram(folder.path());
    }

    void a_fixed_pitch_default_gives_way_to_a_proportional_face()
    {
        const QFont font = QApplication::font();
        QVERIFY2(!FixedPitch(font), qPrintable(QFontInfo(font).family()));
        // Only the face may change; the desktop's size is kept.
        QCOMPARE(font.pointSizeF(), desktop.pointSizeF());
        QMenu menu;
        CalverdonMessageBox box(nullptr, WarningMessage("There is not a valid entry for Future Value.", "Error!"));
        frmFileView viewer;
        // Qt can hold a separate default font for a widget class, so menus, the menu bar and
        // message boxes are each asked for their own.
        const QList<QWidget*> shown = {&menu, &box, viewer.menuBar(), viewer.menuBar()->actions().at(0)->menu()};
        for (QWidget* widget : shown)
            QVERIFY2(!FixedPitch(widget->font()), widget->metaObject()->className());
        // The document itself stays in the fixed-pitch face that stands for Courier New.
        QVERIFY(FixedPitch(viewer.findChild<QPlainTextEdit*>("txtView")->font()));
    }

    void only_a_fixed_pitch_face_is_replaced_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a proportional face stays") << "Liberation Sans" << false;
        QTest::newRow("a fixed-pitch face goes") << "Liberation Mono" << true;
    }
    void only_a_fixed_pitch_face_is_replaced()
    {
        QFETCH(QString, family);
        QFETCH(bool, replaced);
        QFont font(family);
        // A fractional size and bold differ from a plain font's defaults, so losing either in the
        // replacement shows.
        font.setPointSizeF(11.5);
        font.setBold(true);
        const QFont proportional = ProportionalFont(font);
        QVERIFY(!FixedPitch(proportional));
        // A font that is already proportional must come back equal to the one passed in.
        QCOMPARE(proportional != font, replaced);
        QCOMPARE(proportional.pointSizeF(), 11.5);
        QVERIFY(proportional.bold());
    }
};

// The process's fontconfig sees Liberation's fonts alone, from a configuration of its own.
int main(int argc, char* argv[])
{
    // Declared before the application, so the configuration and cache folder are removed only
    // after the application is gone.
    QTemporaryDir fonts;
    if (!fonts.isValid() || !QDir(QString::fromLatin1(kLiberationFolder)).exists())
        qFatal("no temporary folder, or no %s (fonts-liberation)", kLiberationFolder);
    QFile config(fonts.filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly))
        qFatal("cannot write the fontconfig configuration");
    // The system's rules are still included, but the only font folder named here is Liberation's.
    // The cache goes to the temporary folder, apart from the user's own.
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n</fontconfig>\n")
                     .arg(QString::fromLatin1(kLiberationFolder), fonts.filePath("cache"))
                     .toUtf8());
    // Closing writes out the buffered text before fontconfig reads the file.
    config.close();
    // This must come before QApplication, whose start-up loads the fonts. QTEST_MAIN would create
    // the application first, hence the main() written out here.
    qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fonts.moc"
