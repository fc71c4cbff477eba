#pragma once
// The printer and paper the print commands use: the system's default printer on its default
// paper, unless the user has chosen another with File > Printer... in the Detail window or
// the viewer. The choice holds for the rest of the run and is kept nowhere. Tests replace the
// dialog that asks for it with a chooser that answers a chosen printer.

#include <QPageSize>
#include <QString>

#include <optional>

class QPrinterInfo;
class QWidget;

namespace calverdon {

struct PrinterChoice {
    QString printer; // the print queue
    QPageSize paper;
};

class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // The printer and paper chosen among those installed, starting from `current`, or
    // nullopt when the user cancelled.
    virtual std::optional<PrinterChoice> Choose(QWidget* parent, const PrinterChoice& current) = 0;
};

// Installs `chooser` (nullptr: the real dialog); returns the one installed before.
PrinterChooser* SetPrinterChooser(PrinterChooser* chooser);

// The choice made in this run, if any.
const std::optional<PrinterChoice>& ChosenPrinter();
// Sets or (nullopt) forgets it.
void SetChosenPrinter(std::optional<PrinterChoice> choice);

// The printer the print commands print on: the one chosen, else the system's default
// printer ("" when there is none).
QString PrinterInUse();
// The paper of the jobs on the printer `info`: the one chosen with it, else its default.
QPageSize PaperOf(const QPrinterInfo& info);

// File > Printer...: the dialog, which starts at the printer and paper in use; OK keeps its
// choice for the run. With no printer installed, a message says so (kNoPrinterText) instead.
void ChoosePrinterCommand(QWidget* window);

} // namespace calverdon
