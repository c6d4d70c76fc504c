// Renders an SVG picture to a bitmap file of the given pixel size, at build
// time: the print pictures are the same drawings the main window shows.
//   kelvara_render_picture IN.svg OUT.bmp WIDTH HEIGHT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: kelvara_render_picture IN.svg OUT.bmp WIDTH HEIGHT\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kelvara_render_picture: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage image(args.at(3).toInt(), args.at(4).toInt(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args.at(2), "BMP")) {
        std::fprintf(stderr, "kelvara_render_picture: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
