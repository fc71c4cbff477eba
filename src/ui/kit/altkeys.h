#pragma once
// A key press with Alt held is a command (a button's mnemonic, a menu), never text. Where no
// enabled mnemonic takes it, an entry box would insert its letter ("100" becoming "100r").

#include <QObject>

class QKeyEvent;

namespace calverdon {

// True for a key press with Alt held that would insert text.
bool IsAltTyping(const QKeyEvent* key);

// An event filter for entry boxes that drops such key presses.
class AltTypingFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace calverdon
