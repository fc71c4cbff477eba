#include "ui/kit/look.h"

#include "ui/kit/placement.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace calverdon {
namespace {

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

} // namespace calverdon

namespace calverdon {

void ApplyFormLook(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kFormBackground);
    palette.setColor(QPalette::Button, kFormBackground);
    // A window is disabled while a schedule builds or prints from it, and behind a message
    // about it: its captions and entries must stay readable on the grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::white); // the emboss, where the style draws one
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(DialogFont());
}

} // namespace calverdon
