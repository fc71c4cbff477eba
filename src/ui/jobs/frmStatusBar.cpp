/*
 * Lays out the wait window with an empty progress picture and a Cancel button; the drawing is left
 * to the caller.
 */
#include "ui/jobs/frmStatusBar.h"

#include "ui/jobs/progress.h"
#include "ui/kit/placement.h"

namespace calverdon {

frmStatusBar::frmStatusBar()
    : WaitWindow(QSize(Px(3375), Px(1260)))
{
    setObjectName("frmStatusBar");
    setWindowTitle(QStringLiteral("Please Wait"));

    picStatusBar = new PictureBox(this);
    picStatusBar->setObjectName("picStatusBar");
    picStatusBar->setAccessibleName(QStringLiteral("Progress"));
    // Centred: 120 + 3135 leaves 120 of 3375 at the right.
    picStatusBar->setGeometry(TwipsRect(120, 180, 3135, 390));
    picStatusBar->SetBackColor(kProgressBackColor);
    picStatusBar->SetForeColor(kProgressForeColor);

    cmdCancel = AddCancelButton(TwipsRect(1080, 810, 1215, 375));
    CenterForm(this);
}

} // namespace calverdon
