// The diagram dialogs of the desktop program over a finished design: the
// commands' states, the drawing area against the SVG picture (one mapping),
// printing to a PDF printer, Save As DXF against the command line's
// drawings, and that none of it changes the records or loses a drawing.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "AppTesting.h"
#include "DesignedProject.h"
#include "app/Commands.h"
#include "app/DialogUnits.h"
#include "app/PlotDiagramDlg.h"
#include "app/QtText.h"
#include "diagrams/DiagramPainter.h"
#include "diagrams/SvgTarget.h"
#include "diagrams/qt/CDrawCtrl.h"
#include "model/Format.h"

using namespace kelvara;
using namespace kelvara::app;
using namespace kelvara::app::testing;
using diagrams::DiagramMode;

namespace {

bool Design(ProgramUnderTest& t, const QString& example) { return DesignExample(t, example); }

// Every byte the dialog may read: the records and the result arrays.
QByteArray RecordBytes(const CKelvaraApp& app) {
    QByteArray bytes;
    const auto add = [&bytes](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), static_cast<qsizetype>(n)); };
    add(&app.project.units, sizeof app.project.units);
    add(&app.project.design, sizeof app.project.design);
    add(&app.project.beam, sizeof app.project.beam);
    add(&app.results.outcome, sizeof app.results.outcome);
    add(&app.results.rebarTable, sizeof app.results.rebarTable);
    add(app.results.diagramScale.data(), sizeof app.results.diagramScale);
    const ResultRecord& r = app.results.result;
    for (int g = 0; g < kResultGroupCount; ++g)
        for (int slot = 0; slot < kResultSlotCount; ++slot) {
            const void* data = r.groups[g].data[slot];
            const int32_t count = r.groups[g].count[slot];
            if (data == nullptr || count <= 0) continue;
            add(data, static_cast<std::size_t>(count) * (g == kStationCountGroup ? sizeof(int32_t) : sizeof(double)));
        }
    return bytes;
}

// As the SVG writer formats (printf rounds an exact half to even; Qt does not).
QString F(double v) { return QString::fromStdString(FormatC("%.2f", v)); }

// The drawing as "line x1 y1 x2 y2 colour" and "text x y content" rows.
QStringList SvgRows(const std::string& svg) {
    QStringList rows;
    const QString doc = QString::fromStdString(svg);
    static const QRegularExpression line(QStringLiteral(
        "<line x1=\"([^\"]+)\" y1=\"([^\"]+)\" x2=\"([^\"]+)\" y2=\"([^\"]+)\" stroke=\"([^\"]+)\"/>"));
    for (auto it = line.globalMatch(doc); it.hasNext();) {
        const auto m = it.next();
        rows << QStringLiteral("line %1 %2 %3 %4 %5").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5));
    }
    static const QRegularExpression text(QStringLiteral("<text x=\"([^\"]+)\" y=\"([^\"]+)\">([^<]*)</text>"));
    for (auto it = text.globalMatch(doc); it.hasNext();) {
        const auto m = it.next();
        QString content = m.captured(3);
        content.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        content.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The SVG writer puts the text's baseline 11 pixels below its top.
        rows << QStringLiteral("text %1 %2 %3").arg(m.captured(1), F(m.captured(2).toDouble() - 11), content);
    }
    return rows;
}

QStringList QtRows(const diagrams::QtCanvasLog& log) {
    QStringList rows;
    for (const auto& l : log.lines)
        rows << QStringLiteral("line %1 %2 %3 %4 %5")
                    .arg(F(l.line.x1()), F(l.line.y1()), F(l.line.x2()), F(l.line.y2()), l.colour.name());
    for (const auto& t : log.texts) rows << QStringLiteral("text %1 %2 %3").arg(F(t.topLeft.x()), F(t.topLeft.y()), t.text);
    return rows;
}

std::pair<int, QString> Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("timed out")};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

}  // namespace

class DiagramDialogTest : public QObject {
    Q_OBJECT

private slots:
    void commandsNeedTheResultsOfARun() {
        ProgramUnderTest t;
        t.frame->Document().StartUp(std::nullopt);
        QAction* moment = t.frame->Command(command::kMomentDiagram);
        QAction* shear = t.frame->Command(command::kShearDiagram);
        QVERIFY(!moment->isEnabled() && !shear->isEnabled());
        QVERIFY(Design(t, QStringLiteral("two-cantilevers.kvr")));
        QVERIFY(moment->isEnabled() && shear->isEnabled());
        t.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.frame.get()));

        // The command opens the dialog in its mode, beside the main window.
        for (const auto& [id, caption] : {std::pair{command::kMomentDiagram, QStringLiteral("Moment Diagram")},
                                          std::pair{command::kShearDiagram, QStringLiteral("Shear Diagram")}}) {
            QString seen;
            QPoint offset;
            bool okIsDefault = false;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<CPlotDiagramDlg*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                seen = dialog->windowTitle();
                offset = dialog->frameGeometry().topLeft() - t.frame->frameGeometry().topLeft();
                okIsDefault = dialog->OkButton().isDefault();
                dialog->accept();
            });
            t.frame->Trigger(id);
            QCOMPARE(seen, caption);
            QCOMPARE(offset, QPoint(22, 22));
            QVERIFY(okIsDefault);
        }

        // An input change: the results no longer describe the project.
        t.app->InputChanged();
        t.frame->RefreshFromDocument();
        QVERIFY(!moment->isEnabled() && !shear->isEnabled());
        bool opened = false;
        QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
        t.frame->Trigger(command::kMomentDiagram);
        QTest::qWait(1);
        QVERIFY(!opened);
        // So does opening another project (the changes are not saved).
        t.prompter.answers = {Prompter::Answer::No};
        QVERIFY(Design(t, QStringLiteral("simple-span.kvr")));
        t.prompter.answers = {Prompter::Answer::No};
        QVERIFY(moment->isEnabled());
        QVERIFY(t.frame->Document().OpenByName(ToPath(t.Example(QStringLiteral("two-cantilevers.kvr")))));
        QVERIFY(!moment->isEnabled() && !shear->isEnabled());
    }

    // The drawing area and the SVG picture place every line and text through
    // one mapping: for the same W x H they draw the same picture.
    void drawingAreaDrawsTheSvgPicture() {
        ProgramUnderTest t;
        t.frame->Document().StartUp(std::nullopt);
        QVERIFY(Design(t, QStringLiteral("tee-haunches-cantilever.kvr")));
        for (DiagramMode mode : {DiagramMode::kMoment, DiagramMode::kShear}) {
            CPlotDiagramDlg dialog(*t.app, mode, t.frame.get());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            diagrams::CDrawCtrl& area = dialog.DrawCtrl();
            const DialogUnits du(dialog);
            QCOMPARE(area.size(), du.Size(kDiagramAreaWidth, kDiagramAreaHeight));
            QCOMPARE(area.pos(), du.Point(4, 4));
            const diagrams::AreaSize wh = area.DrawingArea();
            QCOMPARE(wh.width, double(area.geometry().right() + 1));
            QCOMPARE(wh.height, double(area.geometry().bottom() + 1));
            area.KeepLog(true);
            area.grab();  // one paint
            const QStringList qt = QtRows(area.LastPaint());
            diagrams::SvgTarget svg(wh);
            diagrams::DiagramPainter(svg, dialog.Input()).Draw(mode);
            const QStringList expected = SvgRows(svg.Document());
            QVERIFY(qt.size() > 200);
            QCOMPARE(qt, expected);
            // A second paint draws the whole picture again, the same.
            area.grab();
            QCOMPARE(QtRows(area.LastPaint()), expected);
        }
    }

    void legendAndPointerReadOut() {
        ProgramUnderTest t;
        t.frame->Document().StartUp(std::nullopt);
        QVERIFY(Design(t, QStringLiteral("two-cantilevers.kvr")));
        CPlotDiagramDlg dialog(*t.app, DiagramMode::kMoment, t.frame.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.Legend().text().contains(QStringLiteral("Dead&nbsp;load:&nbsp;1.4D")));
        QVERIFY(dialog.Legend().text().contains(QStringLiteral("#ff0000")));  // the second combination's red
        // Over the middle of the main span: a value for each combination, the
        // strength of the bottom bars, and a ratio below 1 for a design that passed.
        const diagrams::DiagramReadOut reader(dialog.Input(), DiagramMode::kMoment, dialog.DrawCtrl().DrawingArea());
        const double mid = dialog.Input().SpanStart(0) + dialog.Input().mainSpanLength / 2;
        double column = -1;
        for (double c = 0; c < dialog.DrawCtrl().width(); c += 1) {
            const auto r = reader.At(c);
            if (r && r->fromLeftSupport + dialog.Input().SpanStart(0) >= mid) {
                column = c;
                break;
            }
        }
        QVERIFY(column > 0);
        const auto r = reader.At(column);
        QVERIFY(r && !r->values.empty() && r->strengthUp && r->ratio);
        QVERIFY(*r->ratio > 0.1 && *r->ratio <= 1.0);
        QTest::mouseMove(&dialog.DrawCtrl(), QPoint(int(column), 100));
        dialog.ShowReadOut(column);
        QVERIFY(dialog.PointerReadOut().text().contains(QStringLiteral("from the left support")));
        QVERIFY(dialog.PointerReadOut().text().contains(QStringLiteral("Mu/\u03C6Mn = ")));
        // Combinations are named as in the legend (and the report): the
        // dead-load one, then the engineer's own from #1.
        QVERIFY2(dialog.PointerReadOut().text().contains(QStringLiteral("Mu (K-Ft): Dead load ")),
                 qPrintable(dialog.PointerReadOut().text()));
        QVERIFY(dialog.Legend().text().contains(QStringLiteral("#1:&nbsp;1.2D&nbsp;+&nbsp;1.6L")));
        QVERIFY(!reader.At(-1000));  // beyond the beam: nothing to read
        // The strip under the area marks the support faces: the read-out at
        // each tick is the face, within a pixel.
        const std::vector<double> faces = reader.SupportFaceColumns();
        QCOMPARE(faces.size(), std::size_t{2});
        const double faceAt[2] = {dialog.Input().design.leftSupportWidth / 2,
                                  dialog.Input().SpanLength(0) - dialog.Input().design.rightSupportWidth / 2};
        const double inchesPerPixel = dialog.Input().TotalLength() / dialog.DrawCtrl().width();
        for (std::size_t i = 0; i < 2; ++i) {
            const auto atFace = reader.At(faces[i]);
            QVERIFY(atFace.has_value());
            QVERIFY2(std::fabs(atFace->fromLeftSupport - faceAt[i]) < 2 * inchesPerPixel,
                     qPrintable(QString::number(atFace->fromLeftSupport) + QStringLiteral(" against ") +
                                QString::number(faceAt[i])));
        }
        QCOMPARE(dialog.FaceTicks().width(), dialog.DrawCtrl().width());
    }

    void printsOnePageAndSavesTheCommandLinesDrawings() {
        ProgramUnderTest t;
        t.frame->Document().StartUp(std::nullopt);
        const QString example = QStringLiteral("two-cantilevers.kvr");
        QVERIFY(Design(t, example));
        const QByteArray records = RecordBytes(*t.app);
        QTemporaryDir out;

        // The command line's drawings of the same project.
        const auto [status, said] = Run(QStringLiteral(KELVARA_BIN_DIR "/kelvara-cli"),
                                        {QStringLiteral("design"), QStringLiteral("--report"), out.filePath(QStringLiteral("r.rtf")),
                                         QStringLiteral("--dxf-moment"), out.filePath(QStringLiteral("cli-m.dxf")),
                                         QStringLiteral("--dxf-shear"), out.filePath(QStringLiteral("cli-v.dxf")),
                                         QStringLiteral(KELVARA_SOURCE_DIR "/examples/") + example});
        QVERIFY2(status == 0, qPrintable(said));

        for (DiagramMode mode : {DiagramMode::kMoment, DiagramMode::kShear}) {
            const bool moment = mode == DiagramMode::kMoment;
            CPlotDiagramDlg dialog(*t.app, mode, t.frame.get());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));

            // Save As DXF writes exactly the command line's bytes.
            const QString dxf = out.filePath(moment ? QStringLiteral("m.dxf") : QStringLiteral("v.dxf"));
            t.files.dxf = dxf;
            QTest::mouseClick(&dialog.SaveAsDxfButton(), Qt::LeftButton);
            QVERIFY(t.prompter.messages.isEmpty());
            QCOMPARE(ReadAll(dxf), ReadAll(out.filePath(moment ? QStringLiteral("cli-m.dxf") : QStringLiteral("cli-v.dxf"))));
            // A cancelled save writes nothing and says nothing.
            t.files.dxf.reset();
            const int asked = t.files.asked;
            dialog.SaveAsDxf();
            QCOMPARE(t.files.asked, asked + 1);
            QVERIFY(t.prompter.messages.isEmpty());

            // Print to a 600-dpi PDF printer: one page that renders.
            const QString pdf = out.filePath(moment ? QStringLiteral("m.pdf") : QStringLiteral("v.pdf"));
            t.printers.outcome = PrinterChoice::Outcome::Chosen;
            t.printers.pdfPath = pdf;
            QTest::mouseClick(&dialog.PrintButton(), Qt::LeftButton);
            QVERIFY(t.prompter.messages.isEmpty());
            const auto [info, infoText] = Run(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY2(info == 0, qPrintable(infoText));
            QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(infoText));
            QVERIFY(infoText.contains(QStringLiteral("Kelvara")));  // the job's name is the title
            const QString png = out.filePath(QStringLiteral("page"));
            const auto [ppm, ppmText] =
                Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf, png});
            QVERIFY2(ppm == 0, qPrintable(ppmText));
            QImage page(png + QStringLiteral(".png"));
            QVERIFY(!page.isNull());
            // Ink in the curves' printed colour: blue moments, red shears.
            int coloured = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    coloured += moment ? (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                                       : (c.red() > 150 && c.green() < 120 && c.blue() < 120);
                }
            QVERIFY2(coloured > 20, qPrintable(QString::number(coloured)));

            // Cancelled: nothing printed, nothing said; no printer at all: said.
            QFile::remove(pdf);
            t.printers.outcome = PrinterChoice::Outcome::Cancelled;
            dialog.Print();
            QVERIFY(!QFile::exists(pdf));
            QVERIFY(t.prompter.messages.isEmpty());
            t.printers.outcome = PrinterChoice::Outcome::NoPrinter;
            dialog.Print();
            QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("A default printer does not exist.")});
            t.prompter.messages.clear();
        }
        QVERIFY(RecordBytes(*t.app) == records);
    }

    void aFailedExportKeepsTheOlderDrawing() {
        ProgramUnderTest t;
        t.frame->Document().StartUp(std::nullopt);
        QVERIFY(Design(t, QStringLiteral("tee-haunches-cantilever.kvr")));
        CPlotDiagramDlg dialog(*t.app, DiagramMode::kMoment, t.frame.get());
        QTemporaryDir out;
        const QString dxf = out.filePath(QStringLiteral("beam.dxf"));
        {
            QFile old(dxf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older drawing\n");
        }
        // Files this process writes may not grow past 512 bytes: the export
        // fails half-way whoever runs the test (root ignores read-only folders).
        rlimit previous{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        auto* handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        t.files.dxf = dxf;
        dialog.SaveAsDxf();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("Unable to open DXF file for writing!")});
        QCOMPARE(ReadAll(dxf), QByteArray("an older drawing\n"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
        // A folder that does not exist.
        t.prompter.messages.clear();
        t.files.dxf = out.filePath(QStringLiteral("missing/beam.dxf"));
        dialog.SaveAsDxf();
        QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("Unable to open DXF file for writing!")});
    }
};

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    DiagramDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "diagram_dialog_test.moc"
