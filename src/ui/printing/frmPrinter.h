#pragma once
// The Printer dialog of File > Printer...: which installed printer the print commands use,
// and on which of its papers.

#include "ui/printing/printerchoice.h"

#include <QDialog>
#include <QList>
#include <QPageSize>

class QComboBox;
class QLabel;
class QPushButton;

namespace calverdon {

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    // Lists the printers installed with `current` chosen; its paper is chosen among the papers
    // of the printer.
    frmPrinter(QWidget* parent, const PrinterChoice& current);

    // The printer and paper chosen now.
    PrinterChoice Choice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the papers of the printer chosen, `paper` chosen (else the printer's default).
    void ListPapers(const QPageSize& paper);

    QLabel* lblPrinter = nullptr;
    QComboBox* cboPrinter = nullptr;
    QLabel* lblPaper = nullptr;
    QComboBox* cboPaper = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QList<QPageSize> papers_; // those cboPaper lists, in its order
    bool placed_ = false;
};

} // namespace calverdon
