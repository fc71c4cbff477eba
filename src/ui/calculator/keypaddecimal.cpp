/*
 * Swaps a "." or "," typed on the numeric keypad for the given decimal separator, in an event
 * filter that sees the key press before the box does.
 */
#include "ui/calculator/keypaddecimal.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace calverdon {
namespace {

class KeypadDecimalFilter : public QObject {
public:
    KeypadDecimalFilter(QLineEdit* box, const QString& decimal)
        : QObject(box)
        , box_(box)
        , decimal_(decimal)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString text = key->text();
        // Shift is tolerated, but Ctrl, Alt or Meta leave the key to the box.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (!(key->modifiers() & Qt::KeypadModifier) || others != Qt::NoModifier || (text != u"." && text != u",")
            || text == decimal_ || box_->isReadOnly())
            return false;
        // Typed as the key's own character would be: over a selection, at the cursor, and
        // within the box's limits.
        box_->insert(decimal_);
        // Consumes the press, or the box would add the key's own character too.
        return true;
    }

private:
    QLineEdit* box_;
    QString decimal_;
};

} // namespace

void TypeLocaleDecimalOnKeypad(QLineEdit* box, const QString& decimal)
{
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new KeypadDecimalFilter(box, decimal));
}

} // namespace calverdon
