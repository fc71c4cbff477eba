#pragma once
// What the two "Please Wait" windows share: a small fixed window with a title but no
// close, minimise or maximise button, kept out of the task bar, and a Cancel button that
// cancels the token of the running operation, which the window owns.

#include "core/jobs/canceltoken.h"

#include <QWidget>

class QPushButton;

namespace calverdon {

class WaitWindow : public QWidget {
    Q_OBJECT
public:
    // The running operation's token: it looks at it each time it has let events run. A new
    // window's token asks nothing, whatever an earlier window's was asked.
    CancelToken& Token() { return token_; }

protected:
    // A window whose area inside the border is `inner` (twips converted by the caller).
    explicit WaitWindow(QSize inner);

    // The Cancel button ("&Cancel"): a click, or Alt+C at the moment it is pressed, cancels
    // the token.
    QPushButton* AddCancelButton(const QRect& where);

    // Becoming the active window drops a pending Cancel, unless a mouse press on the window
    // while it was inactive brought the activation: the window system may report that
    // activation only after the press's click, and the click's Cancel must stand.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window shown takes the keyboard, so that Alt+C reaches its Cancel button.
    void showEvent(QShowEvent* event) override;
    // Escape, as in any dialog with a Cancel button, is Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    // The program closes the window when the operation ends; a close asked for by the user
    // (through the window system) is taken as Cancel and leaves the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    CancelToken token_;
    bool pressedWhileInactive_ = false;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace calverdon
