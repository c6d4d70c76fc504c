#include "diagrams/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "model/Text.h"

namespace kelvara::diagrams {

QString DiagramQString(std::string_view cp1252) {
    const std::u16string text = Cp1252ToUtf16(cp1252);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QtCanvas::QtCanvas(QPainter& painter, QtCanvasLog* log)
    : painter_(painter), log_(log), ascent_(QFontMetrics(painter.font(), painter.device()).ascent()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) {
    const QLineF line(from.x, from.y, to.x, to.y);
    const QColor c(colour.red, colour.green, colour.blue);
    // Width 0 is Qt's cosmetic pen: one device pixel on the screen and on paper.
    QPen pen(c, 0, Qt::SolidLine);
    painter_.setPen(pen);
    painter_.drawLine(line);
    if (log_ != nullptr) log_->lines.push_back({line, c});
}

void QtCanvas::DeviceText(PixelPoint topLeft, std::string_view text) {
    const QString s = DiagramQString(text);
    painter_.setPen(QPen(Qt::black, 0));
    painter_.drawText(QPointF(topLeft.x, topLeft.y + ascent_), s);
    if (log_ != nullptr) log_->texts.push_back({QPointF(topLeft.x, topLeft.y), s});
}

}  // namespace kelvara::diagrams
