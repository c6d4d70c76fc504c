// The diagram dialog's drawing area redrawn: the moment and the shear
// diagram of the maximal beam painted into a QImage of the area's size
// (520 x 327 dialog units in the default font), as every paint does.
// Target: 16 ms each. For information, the same picture printed on a
// 600-dpi PDF page.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "app/DialogUnits.h"
#include "bench/MaximalDiagram.h"
#include "diagrams/DiagramPainter.h"
#include "diagrams/qt/PrintDiagram.h"
#include "diagrams/qt/QtCanvas.h"

namespace {

using kelvara::diagrams::DiagramMode;

void Redraw(benchmark::State& state, DiagramMode mode) {
    const auto maximal = kelvara::bench::MaximalDiagramInput();
    if (!maximal) {
        state.SkipWithError("the analysis of the maximal beam failed");
        return;
    }
    QWidget dialog;
    const kelvara::app::DialogUnits du(dialog);
    const QSize size = du.Size(520, 327);
    const QPoint at = du.Point(4, 4);
    // W and H: the area's right and bottom edges in the dialog.
    const kelvara::diagrams::AreaSize area{double(at.x() + size.width()), double(at.y() + size.height())};
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kelvara::diagrams::QtCanvas canvas(painter);
        kelvara::diagrams::ScreenTarget target(canvas, area);
        kelvara::diagrams::DiagramPainter(target, *maximal).Draw(mode);
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

void BM_DialogRedrawMoment(benchmark::State& state) { Redraw(state, DiagramMode::kMoment); }
void BM_DialogRedrawShear(benchmark::State& state) { Redraw(state, DiagramMode::kShear); }
BENCHMARK(BM_DialogRedrawMoment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogRedrawShear)->Unit(benchmark::kMillisecond);

void BM_PrintedPage600Dpi(benchmark::State& state) {
    const auto maximal = kelvara::bench::MaximalDiagramInput();
    if (!maximal) {
        state.SkipWithError("the analysis of the maximal beam failed");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        printer.setResolution(600);
        const QString problem = kelvara::diagrams::PrintDiagram(printer, *maximal, DiagramMode::kMoment);
        if (!problem.isEmpty()) state.SkipWithError("the page was not printed");
    }
}
BENCHMARK(BM_PrintedPage600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelvara::bench::RunQtBenchmarks(argc, argv); }
