#include "KelvaraView.h"

#include <QPainter>

#include "Pictures.h"

namespace kelvara::app {

CKelvaraView::CKelvaraView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    ShowPicture(192);
}

void CKelvaraView::ShowPicture(int number) {
    if (number == number_) return;
    number_ = number;
    pixmap_ = Picture(number);
    repaint();
}

void CKelvaraView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap_);
    if (!painted_) {
        painted_ = true;
        if (onFirstPaint) onFirstPaint();
    }
}

}  // namespace kelvara::app
