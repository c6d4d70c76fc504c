// CPlotDiagramDlg: the moment or the shear diagram of the last design run,
// with its legend and a read-out under the pointer, printed on one page or
// saved as a DXF drawing. It reads the records only, through its own copy.
#pragma once

#include <QDialog>
#include <memory>

#include "diagrams/DiagramInput.h"
#include "diagrams/DiagramTarget.h"
#include "diagrams/ReadOut.h"

class QLabel;
class QPushButton;

namespace kelvara::diagrams {
class CDrawCtrl;
}

namespace kelvara::app {

class CKelvaraApp;

// The drawing area's size in dialog units.
inline constexpr int kDiagramAreaWidth = 520;
inline constexpr int kDiagramAreaHeight = 327;

class CPlotDiagramDlg final : public QDialog {
    Q_OBJECT

public:
    CPlotDiagramDlg(CKelvaraApp& app, diagrams::DiagramMode mode, QWidget* parent);
    ~CPlotDiagramDlg() override;

    diagrams::DiagramMode Mode() const { return mode_; }
    const diagrams::DiagramInput& Input() const { return input_; }
    diagrams::CDrawCtrl& DrawCtrl() const { return *area_; }
    QLabel& Legend() const { return *legend_; }
    QLabel& PointerReadOut() const { return *readOut_; }
    QPushButton& SaveAsDxfButton() const { return *saveDxf_; }
    QPushButton& PrintButton() const { return *print_; }
    QPushButton& OkButton() const { return *ok_; }
    // The strip under the area that marks the support faces.
    QWidget& FaceTicks() const { return *faceTicks_; }

    // The buttons' work.
    void Print();
    void SaveAsDxf();
    // Shows the read-out for a pointer at a column of the area (pixels from
    // its left edge); none clears it.
    void ShowReadOut(std::optional<double> column);

private:
    QString LegendText() const;

    CKelvaraApp& app_;
    diagrams::DiagramMode mode_;
    diagrams::DiagramInput input_;
    diagrams::CDrawCtrl* area_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* readOut_ = nullptr;
    QPushButton* saveDxf_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::unique_ptr<diagrams::DiagramReadOut> reader_;  // the picture's columns and values
    QWidget* faceTicks_ = nullptr;                       // the support faces, under the area
};

}  // namespace kelvara::app
