#include "diagrams/qt/CDrawCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "diagrams/DiagramPainter.h"

namespace kelvara::diagrams {

CDrawCtrl::CDrawCtrl(const DiagramInput& input, DiagramMode mode, QWidget* parent)
    : QFrame(parent), input_(input), mode_(mode) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMouseTracking(true);
}

AreaSize CDrawCtrl::DrawingArea() const {
    return {static_cast<double>(x() + width()), static_cast<double>(y() + height())};
}

void CDrawCtrl::DrawPicture(QPainter& painter, QtCanvasLog* log) const {
    QtCanvas canvas(painter, log);
    ScreenTarget target(canvas, DrawingArea());
    DiagramPainter(target, input_).Draw(mode_);
}

void CDrawCtrl::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);  // the sunken frame
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    log_ = {};
    DrawPicture(painter, keepLog_ ? &log_ : nullptr);
}

void CDrawCtrl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    update();
}

void CDrawCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (onPointer) onPointer(event->position());
    QFrame::mouseMoveEvent(event);
}

void CDrawCtrl::leaveEvent(QEvent* event) {
    if (onPointer) onPointer(std::nullopt);
    QFrame::leaveEvent(event);
}

}  // namespace kelvara::diagrams
