#pragma once
// The About window: the product and version line, the copyright notice, the contact points,
// the licence text and the acknowledgments.

#include <QDialog>

class QLabel;
class QPushButton;

namespace calverdon {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdLicense = nullptr;
    QPushButton* cmdAcknowledge = nullptr;
    QPushButton* cmdOK = nullptr;
    bool placed_ = false;
};

// Shows the About window modeless, independent of the other windows; one already open is
// brought to the front as it is.
void ShowAboutWindow();

// The About window that is open, or nullptr.
frmAbout* OpenAboutWindow();

} // namespace calverdon
