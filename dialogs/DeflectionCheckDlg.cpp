#include "DeflectionCheckDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogSupport.h"
#include "app/PlaceBeside.h"
#include "app/QtText.h"
#include "model/ProjectData.h"

namespace kelvara::dialogs {

using namespace checks;

CDeflectionCheckDlg::CDeflectionCheckDlg(BeamRecord& beam, QWidget* parent)
    : QDialog(parent), beam_(beam), rows_(DeflectionCheckRowsFrom(beam)) {
    setWindowTitle(QStringLiteral("Deflection Check"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    QWidget* previous = nullptr;
    for (int row = 0; row <= static_cast<int>(kDeflectionCaseRows); ++row) {
        const QString caption = row == 0 ? QStringLiteral("Dead Load:") : QStringLiteral("Case %1:").arg(row);
        grid->addWidget(new QLabel(caption, this), row, 0);
        // The case the row stands for, so that "Case 1" needs no lookup.
        if (row > 0) {
            auto* name = new QLabel(QStringLiteral("(%1)").arg(app::ToQString(LoadCaseName(row))), this);
            name->setEnabled(false);
            grid->addWidget(name, row, 1);
        }
        auto* yes = new QRadioButton(QStringLiteral("Yes"), this);
        auto* no = new QRadioButton(QStringLiteral("No"), this);
        Number(yes, kDeadLoadYesRadio + 2 * row);
        Number(no, kDeadLoadNoRadio + 2 * row);
        auto* group = new QButtonGroup(this);
        group->addButton(yes);
        group->addButton(no);
        grid->addWidget(yes, row, 2);
        grid->addWidget(no, row, 3);
        if (row == 0) {
            yes->setChecked(true);
            yes->setEnabled(false);
            no->setEnabled(false);
            continue;
        }
        const std::size_t i = static_cast<std::size_t>(row - 1);
        (rows_[i] ? yes : no)->setChecked(true);
        connect(yes, &QRadioButton::clicked, this, [this, i] { rows_[i] = true; });
        connect(no, &QRadioButton::clicked, this, [this, i] { rows_[i] = false; });
        if (previous != nullptr) setTabOrder(previous, yes);
        setTabOrder(yes, no);
        previous = no;
    }
    auto* buttons = OkCancel(this);
    top->addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    app::PlaceBeside(this, parent);
}

void CDeflectionCheckDlg::accept() {
    changed_ = StoreDeflectionCheck(rows_, beam_);
    QDialog::accept();
}

}  // namespace kelvara::dialogs
