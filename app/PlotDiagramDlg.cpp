#include "PlotDiagramDlg.h"

#include <QPainter>
#include <QPolygonF>
#include <vector>

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "DialogUnits.h"
#include "FileChooser.h"
#include "KelvaraApp.h"
#include "PlaceBeside.h"
#include "PrinterChooser.h"
#include "Prompter.h"
#include "QtText.h"
#include "diagrams/DiagramPainter.h"
#include "diagrams/DxfTarget.h"
#include "diagrams/qt/CDrawCtrl.h"
#include "diagrams/qt/PrintDiagram.h"
#include "model/Units.h"

namespace kelvara::app {

using diagrams::DiagramMode;

namespace {

QString Hex(diagrams::Rgb c) { return QColor(c.red, c.green, c.blue).name(); }

// A short line in a colour, then its meaning.
// An entry wraps only as a whole: its own blanks do not break.
QString Swatch(diagrams::Rgb colour, const QString& text) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return QStringLiteral("<span style=\"color:%1\">&#x2501;&#x2501;</span>&nbsp;%2").arg(Hex(colour), escaped);
}

QString Number(double v) { return QString::number(v, 'f', std::fabs(v) < 1 && v != 0 ? 4 : 2); }

QString UnitShortName(int code) {
    if (code < 0 || code >= kUnitTableSize) return {};
    return diagrams::DiagramQString(UnitTable[static_cast<std::size_t>(code)].shortName).trimmed();
}

// A strip under the drawing area marking where the support faces of the
// main span fall, outside the picture so that the picture stays as drawn.
class FaceTickStrip final : public QWidget {
public:
    explicit FaceTickStrip(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("faceTicks"));
        setToolTip(QStringLiteral("Support faces of the main span"));
    }
    void SetColumns(std::vector<double> columns) {
        columns_ = std::move(columns);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(palette().color(QPalette::WindowText));
        const int h = height();
        for (double column : columns_) {
            const double x = std::round(column);
            // A small triangle pointing up at the face.
            const QPointF tip(x, 1), left(x - h / 2.0, h - 1), right(x + h / 2.0, h - 1);
            painter.drawPolygon(QPolygonF({tip, left, right}));
        }
    }

private:
    std::vector<double> columns_;
};

}  // namespace

CPlotDiagramDlg::CPlotDiagramDlg(CKelvaraApp& app, DiagramMode mode, QWidget* parent)
    : QDialog(parent), app_(app), mode_(mode),
      input_(diagrams::MakeDiagramInput(app.project, app.results.result, app.results.outcome, app.results.rebarTable,
                                        app.results.diagramScale)) {
    setWindowTitle(mode == DiagramMode::kMoment ? QStringLiteral("Moment Diagram") : QStringLiteral("Shear Diagram"));
    const DialogUnits du(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.X(4), du.Y(4), du.X(4), du.Y(4));
    layout->setSpacing(du.Y(3));
    area_ = new diagrams::CDrawCtrl(input_, mode, this);
    area_->setFixedSize(du.Size(kDiagramAreaWidth, kDiagramAreaHeight));
    layout->addWidget(area_, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* ticks = new FaceTickStrip(this);
    faceTicks_ = ticks;
    faceTicks_->setFixedSize(area_->width(), du.Y(7));
    layout->addSpacing(-layout->spacing());
    layout->addWidget(faceTicks_, 0, Qt::AlignLeft | Qt::AlignTop);

    legend_ = new QLabel(LegendText(), this);
    legend_->setTextFormat(Qt::RichText);
    legend_->setWordWrap(true);
    legend_->setObjectName(QStringLiteral("legend"));
    layout->addWidget(legend_);

    readOut_ = new QLabel(this);
    readOut_->setObjectName(QStringLiteral("readOut"));
    readOut_->setTextFormat(Qt::PlainText);
    readOut_->setWordWrap(true);
    // Two lines kept free, so that the dialog does not change size under the pointer.
    readOut_->setMinimumHeight(2 * fontMetrics().lineSpacing());
    readOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(readOut_);

    auto* buttons = new QHBoxLayout;
    saveDxf_ = new QPushButton(QStringLiteral("&Save As DXF..."), this);
    print_ = new QPushButton(QStringLiteral("&Print..."), this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    for (QPushButton* b : {saveDxf_, print_, ok_}) b->setAutoDefault(false);
    ok_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(saveDxf_);
    buttons->addWidget(print_);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);

    connect(saveDxf_, &QPushButton::clicked, this, &CPlotDiagramDlg::SaveAsDxf);
    connect(print_, &QPushButton::clicked, this, &CPlotDiagramDlg::Print);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    area_->onPointer = [this](std::optional<QPointF> at) {
        ShowReadOut(at ? std::optional<double>(at->x()) : std::nullopt);
    };

    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
    // The picture's columns once the area has its place in the dialog (its
    // drawing size is measured from the dialog's corner).
    reader_ = std::make_unique<diagrams::DiagramReadOut>(input_, mode_, area_->DrawingArea());
    ticks->SetColumns(reader_->SupportFaceColumns());
    ShowReadOut(std::nullopt);
    ok_->setFocus();
    PlaceBeside(this, parent);
}

CPlotDiagramDlg::~CPlotDiagramDlg() = default;

QString CPlotDiagramDlg::LegendText() const {
    QStringList items;
    for (int c : diagrams::DrawnCombinations(input_))
        items << Swatch(diagrams::ScreenColour({diagrams::PenRole::kCurve, c}),
                        ToQString(diagrams::CombinationLabel(input_, c)));
    const bool moment = mode_ == DiagramMode::kMoment;
    items << Swatch(diagrams::ScreenColour({diagrams::PenRole::kStrength, 0}),
                    moment ? QStringLiteral("\u03C6Mn of the chosen bars") : QStringLiteral("\u03C6Vn of the stirrups"));
    items << Swatch(diagrams::ScreenColour({diagrams::PenRole::kReinforcement, 0}),
                    moment ? QStringLiteral("bars") : QStringLiteral("stirrups"));
    return items.join(QStringLiteral(" &nbsp;&nbsp; "));
}

void CPlotDiagramDlg::ShowReadOut(std::optional<double> column) {
    const QString prompt = QStringLiteral("Move the pointer over the diagram to read its values.");
    if (!column) {
        readOut_->setText(prompt);
        return;
    }
    const auto r = reader_->At(*column);
    if (!r) {
        readOut_->setText(prompt);
        return;
    }
    const bool moment = mode_ == DiagramMode::kMoment;
    const int spanUnit = input_.units.spanLoadsLengthUnit;
    const QString force = UnitShortName(input_.units.shearMomentForceUnit);
    const QString unit = moment ? force + QLatin1Char('-') + UnitShortName(input_.units.shearMomentLengthUnit) : force;
    const QString demand = moment ? QStringLiteral("Mu") : QStringLiteral("Vu");
    const QString capacity = moment ? QStringLiteral("\u03C6Mn") : QStringLiteral("\u03C6Vn");
    QString text = QStringLiteral("x = %1 %2 from the left support").arg(Number(r->fromLeftSupport / UnitFactor(spanUnit)),
                                                                          UnitShortName(spanUnit));
    QStringList values;
    for (const auto& v : r->values)
        values << QStringLiteral("%1 %2").arg(ToQString(diagrams::CombinationName(v.combination)), Number(v.value));
    text += QStringLiteral("   %1 (%2): %3").arg(demand, unit, values.join(QStringLiteral(", ")));
    QStringList strengths;
    if (r->strengthUp) strengths << Number(*r->strengthUp);
    if (r->strengthDown) strengths << Number(*r->strengthDown);
    text += QStringLiteral("\n%1 (%2): %3").arg(capacity, unit, strengths.isEmpty() ? QStringLiteral("none") : strengths.join(QStringLiteral(" / ")));
    if (r->ratio) text += QStringLiteral("   %1/%2 = %3").arg(demand, capacity, QString::number(*r->ratio, 'f', 2));
    readOut_->setText(text);
}

void CPlotDiagramDlg::Print() {
    PrinterChoice choice = app_.Printers().ChoosePrinter(this);
    if (choice.outcome == PrinterChoice::Outcome::NoPrinter) {
        app_.Prompts().Message(QStringLiteral("A default printer does not exist."), Prompter::Icon::Error);
        return;
    }
    if (choice.outcome != PrinterChoice::Outcome::Chosen || !choice.printer) return;
    const QString problem = diagrams::PrintDiagram(*choice.printer, input_, mode_);
    if (!problem.isEmpty()) app_.Prompts().Message(problem, Prompter::Icon::Error);
}

void CPlotDiagramDlg::SaveAsDxf() {
    const std::optional<QString> path = app_.Files().SaveDxf(this);
    if (!path) return;
    const std::string problem = diagrams::WriteDxf(ToPath(*path), input_, mode_);
    if (!problem.empty()) app_.Prompts().Message(ToQString(problem), Prompter::Icon::Error);
}

}  // namespace kelvara::app
