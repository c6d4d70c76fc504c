#include "PrinterChooser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kelvara::app {

PrinterChoice QtPrinterChooser::ChoosePrinter(QWidget* parent) {
    PrinterChoice choice;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer->isValid()) {
        choice.outcome = PrinterChoice::Outcome::NoPrinter;
        return choice;
    }
    printer->setDocName(QStringLiteral("Kelvara"));
    printer->setFromTo(1, 1);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return choice;
    choice.outcome = PrinterChoice::Outcome::Chosen;
    choice.printer = std::move(printer);
    return choice;
}

}  // namespace kelvara::app
