/*
 * Lays out the wait window once, at fixed positions, and then serves a job's calls on it: the
 * texts go straight to the widgets, and a click on Cancel is handled while ProcessEvents runs,
 * after which the job finds it in the token.
 */
#include "ui/jobs/frmMessage.h"

#include "ui/kit/look.h"
#include "ui/kit/placement.h"
#include "ui/kit/qtext.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace calverdon {
namespace {

// The dialog face at the two sizes of this window: 9.75 points for the window, 8.25 for
// its label and button.
QFont DialogFontAt(double points)
{
    QFont font = DialogFont();
    font.setPointSizeF(points);
    return font;
}

} // namespace

frmMessage::frmMessage()
    : WaitWindow(QSize(Px(2565), Px(1545)))
{
    setObjectName("frmMessage");
    setWindowTitle(QStringLiteral("Please Wait"));
    setFont(DialogFontAt(9.75));

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(TwipsRect(120, 270, 2295, 375));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // Text with angle brackets, such as "<a>", is shown as written rather than read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(DialogFontAt(8.25));

    cmdCancel = AddCancelButton(TwipsRect(720, 900, 1215, 375));
    cmdCancel->setFont(DialogFontAt(8.25));
    CenterForm(this);
}

void frmMessage::SetCaption(const std::string& caption)
{
    setWindowTitle(Q(caption));
}

void frmMessage::SetLabel(const std::string& text)
{
    Label1->setText(Q(text));
    Label1->repaint();
}

void frmMessage::Show()
{
    show();
}

void frmMessage::Close()
{
    close();
}

void frmMessage::ProcessEvents()
{
    QCoreApplication::processEvents();
}

CancelToken& frmMessage::Token()
{
    // The qualified name reaches the base window's token; a plain Token() would call this override
    // again without end.
    return WaitWindow::Token();
}

} // namespace calverdon
