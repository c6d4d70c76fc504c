/*
 * Builds the two section-input dialogs of a design run. Each edit is registered in fields_ under
 * its control id as it is created, filled from the project through the checks layer, and read back
 * as UTF-16 text by Fields. On Next the text goes to a check: a failure is shown through
 * ShowFailure and the dialog stays open, while success stores the values into the project and ends
 * with DialogResult::Next. The beam dialog also remembers the tee values while the section is
 * rectangular and enables each haunch's controls with its box. stored_ is carried unchanged from
 * loading into each check.
 */
#include "SectionDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

#include "app/Prompter.h"
#include "session/StageTableText.h"

namespace kelvara::dialogs {

namespace {

// The explicit size means the conversion does not depend on a terminating null.
QString FromU16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::u16string ToU16(const QLineEdit* edit) { return edit->text().toStdU16String(); }

QString UnitName(int code) { return QString::fromStdString(session::ShortUnitName(code)); }

}  // namespace

// outOfRange picks the OutOfRange box over a plain message. A focusControl id not in fields leaves
// the focus where it is; otherwise the edit's text is selected so the next keystroke replaces it.
void ShowFailure(app::Prompter& prompter, const checks::DialogFailure& failure,
                 const std::map<int, QLineEdit*>& fields) {
    const QString message = FromU16(failure.message);
    if (failure.outOfRange) prompter.OutOfRange(message);
    else prompter.Message(message);
    const auto it = fields.find(failure.focusControl);
    if (it == fields.end()) return;
    it->second->setFocus(Qt::OtherFocusReason);
    it->second->selectAll();
}

// --- CBeamDesignDlg ------------------------------------------------------------

CBeamDesignDlg::CBeamDesignDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent)
    : StageDialog(parent), project_(project), prompter_(prompter) {
    using namespace checks;
    setWindowTitle(QStringLiteral("Beam Design"));
    // Section sizes use the width/depth unit; haunch start locations use the span/loads unit.
    const QString width = UnitName(project.units.widthDepthLengthUnit);
    const QString span = UnitName(project.units.spanLoadsLengthUnit);

    auto* layout = new QVBoxLayout(this);
    auto* midSpan = new QGroupBox(QStringLiteral("Section At Mid-Span"), this);
    auto* midGrid = new QGridLayout(midSpan);
    rectangular_ = new QRadioButton(QStringLiteral("Rectangular"), midSpan);
    tee_ = new QRadioButton(QStringLiteral("Tee/Ledger"), midSpan);
    // The button group keeps the two section types mutually exclusive.
    auto* types = new QButtonGroup(this);
    types->addButton(rectangular_);
    types->addButton(tee_);
    midGrid->addWidget(rectangular_, 0, 0, 1, 2);
    midGrid->addWidget(tee_, 0, 2, 1, 2);
    AddField(midGrid, 1, 0, QStringLiteral("&Total Depth:"), kTotalDepthEdit, width, nullptr);
    AddField(midGrid, 2, 0, QStringLiteral("Top &Width:"), kTopWidthEdit, width, nullptr);
    // Flange height and bottom width join teeControls_, so SetType disables them for a rectangle.
    AddField(midGrid, 3, 0, QStringLiteral("&Flange Height:"), kFlangeHeightEdit, width, &teeControls_);
    AddField(midGrid, 4, 0, QStringLiteral("&Bottom Width:"), kBottomWidthEdit, width, &teeControls_);
    layout->addWidget(midSpan);

    auto* supports = new QHBoxLayout;
    // Builds a haunch group: a check box and three fields, all added to h.controls so SetHaunch
    // can enable them together. The bottom-width edit is kept in h.width for filling, and the
    // check box is returned.
    const auto haunchGroup = [&](Haunch& h, const QString& title, const QString& start, int startControl,
                                 const QString& depth, int depthControl, const QString& bottom, int widthControl) {
        auto* group = new QGroupBox(this);
        auto* grid = new QGridLayout(group);
        h.box = new QCheckBox(title, group);
        grid->addWidget(h.box, 0, 0, 1, 3);
        AddField(grid, 1, 0, start, startControl, span, &h.controls);
        AddField(grid, 2, 0, depth, depthControl, width, &h.controls);
        h.width = AddField(grid, 3, 0, bottom, widthControl, width, &h.controls);
        supports->addWidget(group);
        return h.box;
    };
    leftHaunch_ = haunchGroup(left_, QStringLiteral("&Left Haunch"), QStringLiteral("&Start Location:"),
                              kLeftStartEdit, QStringLiteral("Tot&al Depth:"), kLeftDepthEdit,
                              QStringLiteral("B&ottom Width:"), kLeftWidthEdit);
    rightHaunch_ = haunchGroup(right_, QStringLiteral("&Right Haunch"), QStringLiteral("Start Lo&cation:"),
                               kRightStartEdit, QStringLiteral("Total De&pth:"), kRightDepthEdit,
                               QStringLiteral("Botto&m Width:"), kRightWidthEdit);
    layout->addLayout(supports);
    layout->addLayout(ButtonRow());
    // The first dialog of a run: there is nothing to go back to.
    back_->hide();

    // Fill from the records as they stand.
    const BeamSectionFields f = BeamSectionFieldsFrom(project, project.sectionState);
    // Kept so that Fields can hand it back to the check unchanged.
    stored_ = f.stored;
    fields_[kTotalDepthEdit]->setText(FromU16(f.totalDepth));
    fields_[kTopWidthEdit]->setText(FromU16(f.topWidth));
    fields_[kFlangeHeightEdit]->setText(FromU16(f.flangeHeight));
    fields_[kBottomWidthEdit]->setText(FromU16(f.bottomWidth));
    fields_[kLeftStartEdit]->setText(FromU16(f.left.startLocation));
    fields_[kLeftDepthEdit]->setText(FromU16(f.left.totalDepth));
    fields_[kLeftWidthEdit]->setText(FromU16(f.left.bottomWidth));
    fields_[kRightStartEdit]->setText(FromU16(f.right.startLocation));
    fields_[kRightDepthEdit]->setText(FromU16(f.right.totalDepth));
    fields_[kRightWidthEdit]->setText(FromU16(f.right.bottomWidth));
    (f.rectangular ? rectangular_ : tee_)->setChecked(true);
    // Seeds the remembered tee values from the loaded text before SetType runs.
    teeFlange_ = fields_[kFlangeHeightEdit]->text();
    teeBottom_ = fields_[kBottomWidthEdit]->text();
    // The tee edits are still enabled at this point, so SetType treats the section as coming from
    // a tee.
    SetType(f.rectangular);
    leftHaunch_->setChecked(f.left.present);
    rightHaunch_->setChecked(f.right.present);
    // filling is false: only the enabled state follows the box, and the loaded haunch widths are
    // kept.
    SetHaunch(left_, f.left.present, false);
    SetHaunch(right_, f.right.present, false);

    // These connect to clicked, not toggled, so the setChecked calls above do not trigger SetType
    // or the haunch filling.
    connect(rectangular_, &QRadioButton::clicked, this, [this] { SetType(true); });
    connect(tee_, &QRadioButton::clicked, this, [this] { SetType(false); });
    connect(leftHaunch_, &QCheckBox::clicked, this, [this](bool on) { SetHaunch(left_, on, true); });
    connect(rightHaunch_, &QCheckBox::clicked, this, [this](bool on) { SetHaunch(right_, on, true); });
    // A rectangle's bottom width is its top width: the disabled edit follows.
    connect(fields_[kTopWidthEdit], &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only while rectangular; a tee keeps its own bottom width.
        if (rectangular_->isChecked()) fields_[checks::kBottomWidthEdit]->setText(text);
    });
    connect(next_, &QPushButton::clicked, this, &CBeamDesignDlg::OnNext);
    fields_[kTotalDepthEdit]->setFocus();
}

// Creates the label, edit and unit inside the grid's widget; the buddy lets the label's mnemonic
// focus the edit. The object name "field<id>" makes each edit findable by id. If group is given,
// all three widgets join it so they are enabled together. A repeated control id replaces the
// earlier edit in fields_.
QLineEdit* CBeamDesignDlg::AddField(QGridLayout* grid, int row, int column, const QString& label, int control,
                                    const QString& unit, std::vector<QWidget*>* group) {
    auto* name = new QLabel(label, grid->parentWidget());
    auto* edit = new QLineEdit(grid->parentWidget());
    auto* units = new QLabel(unit, grid->parentWidget());
    name->setBuddy(edit);
    edit->setObjectName(QStringLiteral("field%1").arg(control));
    edit->setMaximumWidth(90);
    grid->addWidget(name, row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(units, row, column + 2);
    if (group != nullptr) group->insert(group->end(), {name, edit, units});
    fields_[control] = edit;
    return edit;
}

// wasTee reads whether the tee edits are enabled now. Example: a tee with flange 150 and bottom
// 300 switched to rectangular saves 150 and 300, clears the flange and copies the top width to the
// bottom; switched back, 150 and 300 return. Clicking tee while already a tee restores nothing and
// keeps what was typed.
void CBeamDesignDlg::SetType(bool rectangular) {
    QLineEdit* flange = fields_[checks::kFlangeHeightEdit];
    QLineEdit* bottom = fields_[checks::kBottomWidthEdit];
    const bool wasTee = flange->isEnabled();
    if (rectangular && wasTee) {
        // Kept for a return to a tee; the edits show what a rectangle stores.
        teeFlange_ = flange->text();
        teeBottom_ = bottom->text();
    }
    if (rectangular) {
        flange->clear();
        bottom->setText(fields_[checks::kTopWidthEdit]->text());
    } else if (!wasTee) {
        flange->setText(teeFlange_);
        bottom->setText(teeBottom_);
    }
    for (QWidget* w : teeControls_) w->setEnabled(!rectangular);
}

// Filling happens only when the user turns a haunch on. An empty haunch width takes the top width
// for a rectangle, or the mid-span bottom width for a tee if that is not blank. A filled haunch
// width is cleared when the section is a tee (mid-span bottom enabled) and its bottom width is
// blank.
void CBeamDesignDlg::SetHaunch(Haunch& h, bool present, bool filling) {
    for (QWidget* w : h.controls) w->setEnabled(present);
    if (!present || !filling) return;
    QLineEdit* midBottom = fields_[checks::kBottomWidthEdit];
    if (h.width->text().trimmed().isEmpty()) {
        if (rectangular_->isChecked()) h.width->setText(fields_[checks::kTopWidthEdit]->text());
        else if (!midBottom->text().trimmed().isEmpty()) h.width->setText(midBottom->text());
    } else if (midBottom->isEnabled() && midBottom->text().trimmed().isEmpty()) {
        h.width->clear();
    }
}

// Flange height and bottom width stay empty for a rectangle, so what the disabled edits show is
// not sent to the check.
checks::BeamSectionFields CBeamDesignDlg::Fields() const {
    using namespace checks;
    BeamSectionFields f;
    f.rectangular = rectangular_->isChecked();
    f.totalDepth = ToU16(fields_.at(kTotalDepthEdit));
    f.topWidth = ToU16(fields_.at(kTopWidthEdit));
    if (!f.rectangular) {
        f.flangeHeight = ToU16(fields_.at(kFlangeHeightEdit));
        f.bottomWidth = ToU16(fields_.at(kBottomWidthEdit));
    }
    // Haunch text is read even when the box is unchecked; the present flag tells the check whether
    // to use it.
    f.left = {leftHaunch_->isChecked(), ToU16(fields_.at(kLeftStartEdit)), ToU16(fields_.at(kLeftDepthEdit)),
              ToU16(fields_.at(kLeftWidthEdit))};
    f.right = {rightHaunch_->isChecked(), ToU16(fields_.at(kRightStartEdit)), ToU16(fields_.at(kRightDepthEdit)),
               ToU16(fields_.at(kRightWidthEdit))};
    f.stored = stored_;
    return f;
}

void CBeamDesignDlg::OnNext() {
    // The check returns a variant: either a failure or the values to store.
    const auto checked = checks::CheckBeamSection(Fields(), project_);
    if (const checks::DialogFailure* failure = checks::FailureOf(checked)) {
        ShowFailure(prompter_, *failure, fields_);
        return;
    }
    // The beam store writes both the design record and the section state.
    checks::StoreBeamSection(std::get<checks::BeamSectionValues>(checked), project_.design, project_.sectionState);
    End(session::DialogResult::Next);
}

// --- CCantileverDesignDlg ------------------------------------------------------

CCantileverDesignDlg::CCantileverDesignDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent)
    : StageDialog(parent), project_(project), prompter_(prompter) {
    using namespace checks;
    setWindowTitle(QStringLiteral("Cantilever Design"));
    const QString width = UnitName(project.units.widthDepthLengthUnit);
    // Loaded first because each tip group is filled and enabled from these fields as it is built.
    const CantileverSectionFields f = CantileverSectionFieldsFrom(project, project.sectionState);
    stored_ = f.stored;

    auto* layout = new QVBoxLayout(this);
    // Builds one tip group with depth and width rows, registers both edits by control id, and
    // fills them from the tip's text. Disabling the whole group is how Fields later reports
    // whether that side is present.
    const auto tipGroup = [&](const QString& title, const CantileverTipFields& tip, int depthControl,
                              int widthControl) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        const std::pair<QString, int> rows[] = {{QStringLiteral("Total Depth:"), depthControl},
                                                {QStringLiteral("Bottom Width:"), widthControl}};
        int row = 0;
        for (const auto& [label, control] : rows) {
            auto* name = new QLabel(label, group);
            auto* edit = new QLineEdit(group);
            edit->setObjectName(QStringLiteral("field%1").arg(control));
            edit->setMaximumWidth(90);
            name->setBuddy(edit);
            grid->addWidget(name, row, 0);
            grid->addWidget(edit, row, 1);
            grid->addWidget(new QLabel(width, group), row, 2);
            fields_[control] = edit;
            ++row;
        }
        fields_[depthControl]->setText(FromU16(tip.totalDepth));
        fields_[widthControl]->setText(FromU16(tip.bottomWidth));
        // A side without a cantilever: the whole group is disabled.
        group->setEnabled(tip.enabled);
        layout->addWidget(group);
        return group;
    };
    leftGroup_ = tipGroup(QStringLiteral("Design Of Section At Tip At Left Cantilever"), f.left, kLeftTipDepthEdit,
                          kLeftTipWidthEdit);
    rightGroup_ = tipGroup(QStringLiteral("Design Of Section At Tip At Right Cantilever"), f.right,
                           kRightTipDepthEdit, kRightTipWidthEdit);
    layout->addLayout(ButtonRow());
    // Focus below goes to the left tip depth if that side is enabled, and otherwise to the right.
    connect(next_, &QPushButton::clicked, this, &CCantileverDesignDlg::OnNext);
    // The focus goes to the tip depth of the only side with a cantilever.
    (f.left.enabled ? fields_[kLeftTipDepthEdit] : fields_[kRightTipDepthEdit])->setFocus();
}

// Presence comes from whether the group is enabled; the text of a disabled side is still read.
checks::CantileverSectionFields CCantileverDesignDlg::Fields() const {
    using namespace checks;
    CantileverSectionFields f;
    f.left = {leftGroup_->isEnabled(), ToU16(fields_.at(kLeftTipDepthEdit)), ToU16(fields_.at(kLeftTipWidthEdit))};
    f.right = {rightGroup_->isEnabled(), ToU16(fields_.at(kRightTipDepthEdit)),
               ToU16(fields_.at(kRightTipWidthEdit))};
    f.stored = stored_;
    return f;
}

void CCantileverDesignDlg::OnNext() {
    const auto checked = checks::CheckCantileverSection(Fields(), project_);
    if (const checks::DialogFailure* failure = checks::FailureOf(checked)) {
        ShowFailure(prompter_, *failure, fields_);
        return;
    }
    // Unlike the beam dialog, this store writes only the design record, not the section state.
    checks::StoreCantileverSection(std::get<checks::CantileverSectionValues>(checked), project_.design);
    End(session::DialogResult::Next);
}

}  // namespace kelvara::dialogs
