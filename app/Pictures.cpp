#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kelvara::app {

namespace {

QPixmap Render(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

QPixmap Picture(int number) {
    switch (number) {
        case 192: return Render(QStringLiteral(":/pictures/BeamViews.svg"), kViewPictureSize);
        case 193: return Render(QStringLiteral(":/pictures/BeamLoads.svg"), kViewPictureSize);
        case 212: return Render(QStringLiteral(":/pictures/Splash.svg"), kSplashSize);
        default: return {};
    }
}

QIcon Icon(const QString& name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(name)); }

}  // namespace kelvara::app
