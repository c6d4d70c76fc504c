// A diagram on one printed page, through the printer target: a square of
// 7.5 inches of device pixels, curves blue (moments) or red (shears).
#pragma once

#include <QString>

#include "diagrams/DiagramInput.h"
#include "diagrams/DiagramTarget.h"
#include "diagrams/qt/QtCanvas.h"

class QPrinter;

namespace kelvara::diagrams {

// The texts' size on paper, points: the scale labels then stand on their
// ticks (the printer places a text's top 64 device pixels above the point,
// the height of a 10-point line at 600 dpi less its descent).
inline constexpr double kPrintedTextPoints = 10.0;

// Prints the picture on one page of a configured printer, as the job
// "Kelvara". Empty when the page was finished; else why not, and the job is
// aborted (a page that cannot be finished must not pass for printed).
QString PrintDiagram(QPrinter& printer, const DiagramInput& input, DiagramMode mode, QtCanvasLog* log = nullptr);

}  // namespace kelvara::diagrams
