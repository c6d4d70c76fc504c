// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height, so that a
// dialog laid out in them keeps its proportions in any font.
#pragma once

#include <QPoint>
#include <QSize>

class QFontMetrics;
class QWidget;

namespace kelvara::app {

class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics);
    // The units of a widget's own font.
    explicit DialogUnits(const QWidget& widget);

    int X(int units) const;
    int Y(int units) const;
    QSize Size(int x, int y) const { return {X(x), Y(y)}; }
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

private:
    int baseWidth_;   // average width of the 52 Latin letters, rounded
    int baseHeight_;  // the font's height
};

}  // namespace kelvara::app
