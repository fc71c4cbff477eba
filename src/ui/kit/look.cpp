#include "ui/kit/look.h"

#include "ui/kit/placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

namespace calverdon {
namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled; // the active and the inactive group: a window looks the same behind another
    QRgb disabled;
};

struct CaptionFit {
    const char* caption;
    int width;
};

// The widest one-line captions, each with the width its button leaves for text (the
// button's width less the style's margins). Multi-word labels wrap and are not measured.
const CaptionFit kCaptions[] = {
    {"Payment(-)/Deposit(+)", Px(1695) - 10},
    {"Interest Rate", Px(1695) - 10},
    {"Review Cases", Px(1215) - 10},
    {"Acknowledgments", Px(1575) - 10},
};

} // namespace

bool CaptionsFit(const QFont& font)
{
    const QFontMetrics metrics(font);
    for (const CaptionFit& fit : kCaptions)
        if (metrics.horizontalAdvance(QString::fromLatin1(fit.caption)) > fit.width)
            return false;
    return true;
}

QFont DialogFont()
{
    struct Candidate {
        const char* family;
        double points;
    };
    const Candidate candidates[] = {
        {"Liberation Sans Narrow", 9}, {"Liberation Sans", 8}, {"DejaVu Sans Condensed", 8}};
    const QStringList families = QFontDatabase::families();
    for (const Candidate& candidate : candidates) {
        if (!families.contains(QString::fromLatin1(candidate.family)))
            continue;
        QFont font(QString::fromLatin1(candidate.family));
        font.setPointSizeF(candidate.points);
        if (CaptionsFit(font))
            return font;
    }
    // The default face, made smaller until the captions fit.
    QFont font = QGuiApplication::font();
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPointSizeF(points);
    while (!CaptionsFit(font) && points > 6.0) {
        points -= 0.5;
        font.setPointSizeF(points);
    }
    return font;
}

QPalette FormPalette()
{
    // The grey of the layouts, and for the rest the colours of Qt's own light palette, in which
    // the program's looks were laid out and measured.
    const RoleColours colours[] = {
        {QPalette::Window, kFormBackground.rgba(), kFormBackground.rgba()},
        {QPalette::Button, kFormBackground.rgba(), kFormBackground.rgba()},
        {QPalette::WindowText, 0xFF000000, kDisabledText.rgba()},
        {QPalette::ButtonText, 0xFF000000, kDisabledText.rgba()},
        {QPalette::Text, 0xFF000000, kDisabledText.rgba()},
        {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
        {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF}, // also the emboss of disabled text, where drawn
        {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
        {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
        {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
        {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
        {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
        {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
        {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
        {QPalette::NoRole, 0xFF000000, 0xFF000000},
    };
    QPalette palette;
    for (const RoleColours& role : colours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role.role, QColor::fromRgba(role.enabled));
        palette.setColor(QPalette::Disabled, role.role, QColor::fromRgba(role.disabled));
    }
    return palette;
}

void ApplyFormLook(QWidget* window)
{
    window->setPalette(FormPalette());
    window->setAutoFillBackground(true);
    window->setFont(DialogFont());
}

QFont ProportionalFont(const QFont& font)
{
    if (!QFontInfo(font).fixedPitch())
        return font;
    // The faces the package depends on first, then any the system has.
    QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    families += QFontDatabase::families();
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (!installed.contains(family) || QFontDatabase::isFixedPitch(family)
            || QFontDatabase::isPrivateFamily(family))
            continue;
        QFont proportional = font;
        proportional.setFamilies({family});
        if (!QFontInfo(proportional).fixedPitch())
            return proportional;
    }
    return font;
}

namespace {

// Menus and tool tips are windows of their own, which take no colours from the window they
// belong to but the application's, which a desktop theme sets (and sets again when it
// changes, dropping any set for a class of widgets): each takes the form's colours as it
// opens.
class OutsideLook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show
            && (qobject_cast<QMenu*>(watched) != nullptr || watched->inherits("QTipLabel"))) {
            auto* window = static_cast<QWidget*>(watched);
            const QPalette form = FormPalette();
            if (window->palette() != form)
                window->setPalette(form);
        }
        return false;
    }
};

} // namespace

void ApplyApplicationLook()
{
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    QToolTip::setPalette(FormPalette());
    static QPointer<OutsideLook> outside;
    if (outside.isNull()) {
        outside = new OutsideLook(qApp);
        qApp->installEventFilter(outside);
    }
    // Only a fixed-pitch face is replaced: a desktop's own choice of face and size stays.
    const QFont font = QApplication::font();
    if (QFontInfo(font).fixedPitch())
        QApplication::setFont(ProportionalFont(font));
}

} // namespace calverdon
