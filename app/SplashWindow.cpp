#include "SplashWindow.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "Pictures.h"

namespace kelvara::app {

namespace {
QPointer<CSplashWindow> shown;
}  // namespace

CSplashWindow::CSplashWindow(QWidget* owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSplashSize);
    if (owner != nullptr) move(owner->geometry().center() - rect().center());
}

void CSplashWindow::ShowOver(QWidget* owner) {
    if (shown) return;
    shown = new CSplashWindow(owner);
    shown->show();
    QTimer::singleShot(kShowMilliseconds, shown.data(), [owner] {
        if (shown) shown->close();
        if (owner != nullptr) owner->update();
    });
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture(212));
}

}  // namespace kelvara::app
