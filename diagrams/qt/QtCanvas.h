// A diagram device on a QPainter: 1-pixel solid pens without antialiasing,
// texts by their top-left corner in the painter's font. It can keep a log of
// what it drew, in device pixels, so that tests compare it with the other
// targets without comparing pixels.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

#include "diagrams/DiagramTarget.h"

class QPainter;

namespace kelvara::diagrams {

struct QtCanvasLog {
    struct Line {
        QLineF line;
        QColor colour;
    };
    struct Text {
        QPointF topLeft;
        QString text;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
};

class QtCanvas final : public DeviceCanvas {
public:
    // `log` may be null.
    QtCanvas(QPainter& painter, QtCanvasLog* log = nullptr);
    void DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) override;
    void DeviceText(PixelPoint topLeft, std::string_view text) override;

private:
    QPainter& painter_;
    QtCanvasLog* log_;
    int ascent_;
};

// Windows-1252 text of the diagrams as a QString.
QString DiagramQString(std::string_view cp1252);

}  // namespace kelvara::diagrams
