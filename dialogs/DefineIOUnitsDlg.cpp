#include "DefineIOUnitsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogSupport.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

using namespace checks;

CDefineIOUnitsDlg::CDefineIOUnitsDlg(UnitsRecord& units, QWidget* parent) : QDialog(parent), units_(units) {
    setWindowTitle(QStringLiteral("Define I/O Units"));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* input = new QGroupBox(QStringLiteral("Input Units"), this);
    auto* output = new QGroupBox(QStringLiteral("Output Units"), this);
    auto* inputGrid = new QGridLayout(input);
    auto* outputGrid = new QGridLayout(output);
    columns->addWidget(input);
    auto* rightColumn = new QVBoxLayout;
    columns->addLayout(rightColumn);
    rightColumn->addWidget(output);

    const UnitsSelection selection = UnitsSelectionFrom(units);
    int inputRow = 0;
    int outputRow = 0;
    for (std::size_t i = 0; i < kUnitListCount; ++i) {
        const UnitList& list = kUnitLists[i];
        auto* combo = new QComboBox(list.output ? output : input);
        Number(combo, list.control);
        for (const std::u16string& name : UnitEntries(list.length)) combo->addItem(app::ToQString(name));
        combo->setCurrentIndex(selection[i]);
        lists_[i] = combo;
        AddRow(list.output ? outputGrid : inputGrid, list.output ? outputRow++ : inputRow++,
               app::ToQString(list.label), combo);
    }

    auto* presets = new QGroupBox(QStringLiteral("Set units to:"), this);
    auto* presetRow = new QHBoxLayout(presets);
    auto* us = new QPushButton(QStringLiteral("U.S."), presets);
    auto* metric = new QPushButton(QStringLiteral("M&etric"), presets);
    Number(us, kUsUnitsButton);
    Number(metric, kMetricUnitsButton);
    for (QPushButton* b : {us, metric}) {
        b->setAutoDefault(false);
        presetRow->addWidget(b);
    }
    connect(us, &QPushButton::clicked, this, [this] { SetPreset(UnitsPreset::US); });
    connect(metric, &QPushButton::clicked, this, [this] { SetPreset(UnitsPreset::Metric); });
    rightColumn->addWidget(presets);
    rightColumn->addStretch();

    auto* buttons = OkCancel(this);
    top->addWidget(buttons);

    QWidget* previous = nullptr;
    for (QWidget* w : lists_) {
        if (previous != nullptr) setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, us);
    setTabOrder(us, metric);
    setTabOrder(metric, buttons);
    lists_[0]->setFocus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

UnitsSelection CDefineIOUnitsDlg::Selection() const {
    UnitsSelection s{};
    for (std::size_t i = 0; i < kUnitListCount; ++i) s[i] = lists_[i]->currentIndex();
    return s;
}

void CDefineIOUnitsDlg::SetPreset(UnitsPreset preset) {
    UnitsSelection s = Selection();
    ApplyPreset(preset, s);
    for (std::size_t i = 0; i < kUnitListCount; ++i) lists_[i]->setCurrentIndex(s[i]);
}

void CDefineIOUnitsDlg::accept() {
    StoreUnits(Selection(), units_);
    QDialog::accept();
}

}  // namespace kelvara::dialogs
