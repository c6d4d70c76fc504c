#include "diagrams/qt/PrintDiagram.h"

#include <QPainter>
#include <QPrinter>

#include "diagrams/DiagramPainter.h"

namespace kelvara::diagrams {

QString PrintDiagram(QPrinter& printer, const DiagramInput& input, DiagramMode mode, QtCanvasLog* log) {
    printer.setDocName(QStringLiteral("Kelvara"));
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.abort();
        return QStringLiteral("The printer could not start the job.");
    }
    QFont font = painter.font();
    font.setPointSizeF(kPrintedTextPoints);
    painter.setFont(font);
    {
        QtCanvas canvas(painter, log);
        // The painter's coordinates are the printer's device pixels.
        PrinterTarget target(canvas, printer.logicalDpiX(), mode);
        DiagramPainter(target, input).Draw(mode);
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        printer.abort();
        return QStringLiteral("The page could not be finished; the print job was cancelled.");
    }
    return {};
}

}  // namespace kelvara::diagrams
