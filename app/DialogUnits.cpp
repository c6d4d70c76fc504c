#include "DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace kelvara::app {

namespace {

int AverageLetterWidth(const QFontMetrics& metrics) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(const QFontMetrics& metrics)
    : baseWidth_(std::max(AverageLetterWidth(metrics), 1)), baseHeight_(std::max(metrics.height(), 1)) {}

DialogUnits::DialogUnits(const QWidget& widget) : DialogUnits(widget.fontMetrics()) {}

// Rounded to the nearest pixel, as the units of a dialog template are.
int DialogUnits::X(int units) const { return (units * baseWidth_ + 2) / 4; }
int DialogUnits::Y(int units) const { return (units * baseHeight_ + 4) / 8; }

}  // namespace kelvara::app
