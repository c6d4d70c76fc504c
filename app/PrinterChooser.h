// The print dialog, behind an interface that tests answer with a PDF
// printer. It hands out a printer configured for one page.
#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace kelvara::app {

struct PrinterChoice {
    enum class Outcome { Chosen, Cancelled, NoPrinter };
    Outcome outcome = Outcome::Cancelled;
    std::unique_ptr<QPrinter> printer;  // set when chosen
};

class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    virtual PrinterChoice ChoosePrinter(QWidget* parent) = 0;
};

// The platform's print dialog for the default printer, with page numbers
// and the selection turned off. Printing to a file stays: on Linux it is
// often the only printer there is.
class QtPrinterChooser final : public PrinterChooser {
public:
    PrinterChoice ChoosePrinter(QWidget* parent) override;
};

}  // namespace kelvara::app
