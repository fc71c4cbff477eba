/*
 * Shows a single modeless About dialog and keeps track of it through a guarded pointer.
 * ShowAboutWindow creates the dialog when none exists and otherwise brings the existing one
 * forward; closing it deletes it, so a later call builds a new one. The constructor takes the
 * version text from Globals(), which must therefore be filled in before the first call.
 */
#include "ui/about/frmAbout.h"

#include "core/program/buildsettings.h"
#include "core/program/globals.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/controls.h"
#include "ui/kit/look.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QtGlobal>

#include <string>

namespace calverdon {
namespace {

// Becomes null by itself when the dialog is destroyed, which is what lets ShowAboutWindow test it
// after a close.
QPointer<frmAbout> theAboutWindow;

// The trademark notice, and the notice the LGPL asks for: which Qt the program runs on, its
// licence and where its source is.
std::string AcknowledgmentsText()
{
    // qVersion() gives the version of the Qt library loaded at run time, which can differ from the
    // one the program was built with.
    return "Microsoft and Windows are registered trademarks of Microsoft Corporation.\r\n\r\n"
           "Calverdon uses the Qt toolkit, version "
        + std::string(qVersion())
        + ", under the GNU Lesser General Public License version 3 (LGPL-3.0), "
          "https://www.gnu.org/licenses/lgpl-3.0.html.\r\n\r\n"
          "The source code of Qt is available from https://download.qt.io/. On Debian, the command\r\n"
          "    apt-get source qt6-base\r\n"
          "fetches the source code of the Qt libraries installed.";
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName("frmAbout");
    // Closing deletes the dialog, so it has to be created with new and must not be owned
    // elsewhere.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    ApplyFormLook(this);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(TwipsRect(240, 240, 4815, 615));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // Plain text keeps a < or & in the text from being read as markup.
    Label1->setTextFormat(Qt::PlainText);

    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(TwipsRect(360, 1080, 4695, 855));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label2->setTextFormat(Qt::PlainText);

    cmdLicense = MakeButton(this, "cmdLicense", "&License", TwipsRect(3000, 2880, 1575, 375));
    cmdAcknowledge = MakeButton(this, "cmdAcknowledge", "&Acknowledgments", TwipsRect(3000, 3360, 1575, 375));
    cmdOK = MakeButton(this, "cmdOK", "O&K", TwipsRect(840, 3240, 1215, 495));
    cmdOK->setDefault(true);
    // Tab order otherwise follows creation, which would put OK after the other two buttons.
    setTabOrder(cmdOK, cmdLicense);
    setTabOrder(cmdLicense, cmdAcknowledge);
    setFixedSize(Px(5310), Px(4425));

    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // The path is read at the click, not when the window is built.
    connect(cmdLicense, &QPushButton::clicked, this, [this] { ViewTextFile(Globals().LicensePath, this); });
    connect(cmdAcknowledge, &QPushButton::clicked, this,
            [this] { ShowMessage(this, InformationMessage(AcknowledgmentsText(), "Acknowledgments")); });

    // Loading.
    setWindowTitle(QStringLiteral("About ") + Q(AppTitle));
    Label1->setText(Q(Globals().VersionText) + QStringLiteral("\r\n") + Q(CopyrightNotice));
    Label2->setText(QStringLiteral("Contact points are:\r\nPostal Mail: ") + Q(PostalAddress)
                    + QStringLiteral("\r\nE-mail: ") + Q(SupportEmail) + QStringLiteral("\r\n"));
    CenterForm(this);
    cmdOK->setFocus();
}

void frmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred again once the border is known, so that the whole window is centred.
    if (!placed_) {
        // Show events also come when a minimized window is restored; the flag keeps a window the
        // user has moved where it is.
        placed_ = true;
        CenterForm(this);
    }
}

void ShowAboutWindow()
{
    if (theAboutWindow.isNull())
        theAboutWindow = new frmAbout;
    // show() does nothing for a dialog already visible, so the next two calls are what bring it
    // forward.
    theAboutWindow->show();
    theAboutWindow->raise();
    theAboutWindow->activateWindow();
}

frmAbout* OpenAboutWindow()
{
    return theAboutWindow.data();
}

} // namespace calverdon
