// CDrawCtrl: the drawing area of a diagram dialog. A sunken frame whose
// whole picture is drawn again on every paint and size change, on the
// screen's placement: W and H are the right and bottom edges of the area in
// its parent's coordinates.
#pragma once

#include <QFrame>
#include <functional>
#include <optional>

#include "diagrams/DiagramInput.h"
#include "diagrams/DiagramTarget.h"
#include "diagrams/qt/QtCanvas.h"

namespace kelvara::diagrams {

class CDrawCtrl final : public QFrame {
    Q_OBJECT

public:
    // The input must outlive the area.
    CDrawCtrl(const DiagramInput& input, DiagramMode mode, QWidget* parent);

    DiagramMode Mode() const { return mode_; }
    // W x H: the area's right and bottom edges in its parent.
    AreaSize DrawingArea() const;

    // Keeps the lines and texts of each paint (device pixels of the area).
    void KeepLog(bool keep) { keepLog_ = keep; }
    const QtCanvasLog& LastPaint() const { return log_; }

    // Draws the picture as a paint does, onto any painter of the area's size.
    void DrawPicture(QPainter& painter, QtCanvasLog* log) const;

    // The pointer over the area: its position in area pixels (from the
    // top-left corner), or none when it left.
    std::function<void(std::optional<QPointF>)> onPointer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const DiagramInput& input_;
    DiagramMode mode_;
    bool keepLog_ = false;
    QtCanvasLog log_;
};

}  // namespace kelvara::diagrams
