/*
 * Keeps the run's printer choice in one static optional and falls back on the system's defaults
 * without it. ChoosePrinterCommand takes its starting pair from PrinterInUse and PaperOf, asks the
 * installed chooser or else the dialog, and stores the answer through SetChosenPrinter, where
 * later calls of those two find it.
 */
#include "ui/printing/printerchoice.h"

#include "core/printing/printer.h"
#include "ui/kit/messagebox.h"
#include "ui/printing/frmPrinter.h"

#include <QPrinterInfo>

#include <string>
#include <utility>

namespace calverdon {
namespace {

// Not owned: whoever installs a chooser must keep it alive until another one, or nullptr, takes
// its place.
PrinterChooser* currentChooser = nullptr;

std::optional<PrinterChoice>& Choice()
{
    static std::optional<PrinterChoice> choice;
    return choice;
}

} // namespace

PrinterChooser* SetPrinterChooser(PrinterChooser* chooser)
{
    PrinterChooser* previous = currentChooser;
    currentChooser = chooser;
    return previous;
}

const std::optional<PrinterChoice>& ChosenPrinter()
{
    return Choice();
}

void SetChosenPrinter(std::optional<PrinterChoice> choice)
{
    Choice() = std::move(choice);
}

QString PrinterInUse()
{
    return Choice() ? Choice()->printer : QPrinterInfo::defaultPrinterName();
}

QPageSize PaperOf(const QPrinterInfo& info)
{
    // A paper counts only for the printer it was chosen with: A5 chosen for one queue does not
    // carry over to another, which gets its own default.
    if (Choice() && Choice()->printer == info.printerName() && Choice()->paper.isValid())
        return Choice()->paper;
    return info.defaultPageSize();
}

void ChoosePrinterCommand(QWidget* window)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty()) {
        ShowMessage(window, WarningMessage(std::string(kNoPrinterText), "Printer"));
        return;
    }
    // A printer chosen before and removed since is no start: the default is, or the first.
    QString printer = PrinterInUse();
    if (!installed.contains(printer)) {
        const QString byDefault = QPrinterInfo::defaultPrinterName();
        printer = installed.contains(byDefault) ? byDefault : installed.front();
    }
    const PrinterChoice current{printer, PaperOf(QPrinterInfo::printerInfo(printer))};
    std::optional<PrinterChoice> chosen;
    if (currentChooser != nullptr) {
        chosen = currentChooser->Choose(window, current);
    } else {
        frmPrinter dialog(window, current);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.Choice();
    }
    // Still empty after a cancel, which leaves the earlier choice as it was.
    if (chosen)
        SetChosenPrinter(std::move(chosen));
}

} // namespace calverdon
