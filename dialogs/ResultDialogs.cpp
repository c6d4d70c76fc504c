/*
 * Builds the read-only result dialogs of a design run from tables computed elsewhere, each filling
 * StageList rows under a set of columns. The deflection and stirrup dialogs derive from
 * StageDialog and close through End with a session::DialogResult that tells the run where to go
 * next. The stirrup dialog builds two sides with MakeSide from the same tables, and whether it
 * moves on or finishes depends on its mode and on the beam's cantilevers. The checks dialog is a
 * plain QDialog that can only be closed, with failing checks drawn bold and red.
 */
#include "ResultDialogs.h"

#include <QBrush>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Records.h"

namespace kelvara::dialogs {

namespace {

// A length exactly equal to kSpanExistsTolerance counts as no cantilever, so a near-zero leftover
// adds no cantilever stage.
bool HasCantilever(const BeamRecord& beam) {
    return beam.leftCantileverLength > kSpanExistsTolerance || beam.rightCantileverLength > kSpanExistsTolerance;
}

}  // namespace

// --- CMaximumDeflectionsDlg --------------------------------------------------------

CMaximumDeflectionsDlg::CMaximumDeflectionsDlg(const ProjectData& project, const session::DeflectionTable& table,
                                               QWidget* parent)
    : StageDialog(parent) {
    setWindowTitle(QStringLiteral("Maximum Deflections"));
    resize(820, 360);
    auto* layout = new QVBoxLayout(this);
    list_ = new StageList(this);
    list_->setObjectName(QStringLiteral("deflections"));
    // The column headings take their unit labels from the project's units.
    list_->SetColumns(session::DeflectionColumns(project.units));
    // Rows come in the order DeflectionRows derives them from the table.
    for (const session::StageRow& row : session::DeflectionRows(table)) list_->AddRow(row);
    layout->addWidget(list_, 1);
    layout->addLayout(ButtonRow());
    // Next is the only way forward wired here, and it always reports DialogResult::Next.
    connect(next_, &QPushButton::clicked, this, [this] { End(session::DialogResult::Next); });
    list_->SelectRow(0);
    list_->setFocus();
}

// --- CPossibleStirrupSpacingsDlg ----------------------------------------------------

CPossibleStirrupSpacingsDlg::CPossibleStirrupSpacingsDlg(session::StirrupDialogMode mode, const ProjectData& project,
                                                         const session::StirrupTables& tables, QWidget* parent)
    : StageDialog(parent) {
    // The mode decides the title, both group captions and which table index feeds each side.
    const session::StirrupDialogText text = session::StirrupDialogTextOf(mode);
    setWindowTitle(QString::fromLatin1(text.title));
    resize(620, 360);
    // One column set serves both sides, so the left and right lists line up.
    const auto columns = session::StirrupColumns(project.units);
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    left_ = MakeSide(QString::fromLatin1(text.leftGroup), tables, text.leftSide, columns);
    right_ = MakeSide(QString::fromLatin1(text.rightGroup), tables, text.rightSide, columns);
    left_.list->setObjectName(QStringLiteral("leftList"));
    right_.list->setObjectName(QStringLiteral("rightList"));
    sides->addWidget(left_.group);
    sides->addWidget(right_.group);
    layout->addLayout(sides, 1);

    // Example: in MainSpan mode with a left cantilever of 1.5 (above the tolerance), goesOn is
    // true, so the button reads "Next>" and ends with Next; in any other mode it reads "OK" and
    // ends with Ok.
    const bool mainSpan = mode == session::StirrupDialogMode::MainSpan;
    // The main span's dialog goes on to the cantilevers when there are any;
    // the last dialog of the run accepts the design.
    const bool goesOn = mainSpan && HasCantilever(project.beam);
    layout->addLayout(ButtonRow(QStringLiteral("Back"), goesOn ? QStringLiteral("Next>") : QStringLiteral("OK")));
    connect(next_, &QPushButton::clicked, this,
            [this, goesOn] { End(goesOn ? session::DialogResult::Next : session::DialogResult::Ok); });

    // Only the cantilever modes disable a side, namely one whose StirrupSideExists is false; the
    // main span keeps both sides enabled.
    if (!mainSpan) {
        for (auto [side, exists] : {std::pair{&left_, session::StirrupSideExists(project.beam, text.leftSide)},
                                    std::pair{&right_, session::StirrupSideExists(project.beam, text.rightSide)}})
            side->group->setEnabled(exists);
    }
    // The focus: the left list, or the list of the only cantilever.
    (left_.group->isEnabled() ? left_.list : right_.list)->setFocus();
}

// Builds one side as a group holding a list and a label. The first row holds the first stirrup
// with a blank second column, then each zone adds a row with its second value passed through
// StageNumberOrBlank. The label shows the noneRequired text from the same zones.
CPossibleStirrupSpacingsDlg::Side CPossibleStirrupSpacingsDlg::MakeSide(
    const QString& title, const session::StirrupTables& tables, int table,
    const std::vector<session::StageColumn>& columns) {
    Side side;
    side.group = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(side.group);
    side.list = new StageList(side.group);
    side.list->SetColumns(columns);
    const session::StirrupZones zones = session::ZonesOf(tables, table);
    side.list->AddRow({zones.firstStirrup, ""});
    for (const auto& zone : zones.zones) side.list->AddRow({zone.first, session::StageNumberOrBlank(zone.second)});
    layout->addWidget(side.list, 1);
    side.label = new QLabel(QString::fromStdString(zones.noneRequired), side.group);
    layout->addWidget(side.label);
    return side;
}

// --- CDesignChecksDlg ----------------------------------------------------------------

CDesignChecksDlg::CDesignChecksDlg(const calc::DesignCheckResults& checks, const UnitsRecord& units, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Design Checks"));
    // Drops the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(900, 360);
    auto* layout = new QVBoxLayout(this);
    // The summary line is chosen from AllSatisfied alone, before any row is added.
    const bool satisfied = checks.AllSatisfied();
    auto* summary = BoldLabel(satisfied ? QStringLiteral("All design checks are satisfied.")
                                        : QStringLiteral("Checks marked NG are not satisfied: revise the section and "
                                                         "perform the design again."),
                              this);
    summary->setWordWrap(true);
    layout->addWidget(summary);
    list_ = new StageList(this);
    list_->setObjectName(QStringLiteral("checks"));
    // Eight columns, in the same order as the eight fields each AddRow below passes.
    list_->SetColumns({{"Clause (ACI 318-11)", 0.14, true},
                       {"Check", 0.24, true},
                       {"Demand", 0.14, false},
                       {"Capacity", 0.14, false},
                       {"Ratio", 0.07, false},
                       {"Comb", 0.06, true},
                       {"Position", 0.13, true},
                       {"Status", 0.06, true}});
    // One row for each check that Governing returns.
    for (const calc::DesignCheck& c : checks.Governing()) {
        const calc::ShownCheck s = calc::ShowCheck(c, units);
        list_->AddRow({s.clause, s.name, s.demand, s.capacity, s.ratio, s.combination, s.position, s.status});
        if (!c.ok) {
            // The row just added is the last top-level item, so count minus one picks it.
            QTreeWidgetItem* item = list_->topLevelItem(list_->topLevelItemCount() - 1);
            // The font of column 0 is made bold and applied to every column, along with red text.
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int column = 0; column < list_->columnCount(); ++column) {
                item->setFont(column, bold);
                item->setForeground(column, QBrush(Qt::red));
            }
        }
    }
    layout->addWidget(list_, 1);
    // Close is the only button: its rejected signal closes the dialog through reject, so this
    // dialog never reports acceptance.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace kelvara::dialogs
