/*
 * Shows a fixed-size dialog with two linked lists, printers and papers, and reports the pair
 * selected. The constructor fills the printers, lists the papers of the selected one, and only
 * then connects the signal that refills the papers when the printer changes. papers_ runs parallel
 * to the entries of cboPaper, which lets Choice turn a list index back into a page size. OK stores
 * nothing: the caller reads Choice once the dialog is accepted.
 */
#include "ui/printing/frmPrinter.h"

#include "ui/kit/controls.h"
#include "ui/kit/look.h"
#include "ui/kit/placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

namespace calverdon {
namespace {

// An ampersand in the caption makes an Alt shortcut that moves the focus to `buddy`, so the combo
// box has to be created before its label.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect where, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    label->setBuddy(buddy);
    return label;
}

} // namespace

frmPrinter::frmPrinter(QWidget* parent, const PrinterChoice& current)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName("frmPrinter");
    setWindowTitle(QStringLiteral("Printer"));
    ApplyFormLook(this);

    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName("cboPrinter");
    cboPrinter->setAccessibleName(QStringLiteral("Printer"));
    cboPrinter->setGeometry(TwipsRect(1035, 120, 3735, 345));
    lblPrinter = MakeLabel(this, "lblPrinter", "&Name:", TwipsRect(120, 165, 855, 255), cboPrinter);
    cboPaper = new QComboBox(this);
    cboPaper->setObjectName("cboPaper");
    cboPaper->setAccessibleName(QStringLiteral("Paper"));
    cboPaper->setGeometry(TwipsRect(1035, 600, 3735, 345));
    lblPaper = MakeLabel(this, "lblPaper", "Pa&per:", TwipsRect(120, 645, 855, 255), cboPaper);
    cmdOK = MakeButton(this, "cmdOK", "OK", TwipsRect(2355, 1200, 1095, 375));
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(this, "cmdCancel", "Cancel", TwipsRect(3675, 1200, 1095, 375));
    setFixedSize(Px(4890), Px(1695));
    // A combo box's list opens in a window of its own, which takes a menu's colours, a
    // dark desktop's: its list keeps the form's.
    for (QComboBox* combo : {cboPrinter, cboPaper})
        combo->view()->setPalette(FormPalette());

    QStringList printers = QPrinterInfo::availablePrinterNames();
    printers.sort(Qt::CaseInsensitive);
    cboPrinter->addItems(printers);
    // findText gives -1 for a printer that is not listed, and max turns that into 0, the first
    // one.
    cboPrinter->setCurrentIndex(std::max(cboPrinter->findText(current.printer), 0));
    ListPapers(current.paper);
    // Another printer has papers of its own: its default is chosen, or the paper chosen
    // before where it has it too.
    connect(cboPrinter, &QComboBox::currentIndexChanged, this, [this] { ListPapers(Choice().paper); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    cboPrinter->setFocus();
}

// On a change of printer, `paper` is a copy that Choice took from the old list, so it outlives the
// replacement of papers_ below.
void frmPrinter::ListPapers(const QPageSize& paper)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(cboPrinter->currentText());
    papers_ = info.supportedPageSizes();
    cboPaper->clear();
    // With Letter (the default), A4 and A5 listed, A4 asked for selects index 1; A3 asked for
    // leaves this at -1, and Letter at index 0 is selected.
    qsizetype chosen = -1;
    qsizetype byDefault = 0;
    for (qsizetype k = 0; k < papers_.size(); ++k) {
        if (chosen < 0 && paper.isValid() && papers_[k].isEquivalentTo(paper))
            chosen = k;
        if (papers_[k].isEquivalentTo(info.defaultPageSize()))
            byDefault = k;
        cboPaper->addItem(papers_[k].name());
    }
    cboPaper->setCurrentIndex(static_cast<int>(chosen >= 0 ? chosen : byDefault));
}

PrinterChoice frmPrinter::Choice() const
{
    // The index is -1 when the printer reports no papers; the paper returned is then an invalid
    // QPageSize, which PaperOf passes over for the printer's default.
    const int paper = cboPaper->currentIndex();
    return {cboPrinter->currentText(), paper >= 0 && paper < papers_.size() ? papers_[paper] : QPageSize()};
}

void frmPrinter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred once its border is known.
    if (!placed_) {
        // Set once, so a dialog hidden and shown again stays where the user moved it.
        placed_ = true;
        CenterForm(this);
    }
}

} // namespace calverdon
