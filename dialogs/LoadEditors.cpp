/*
 * Builds the editors that create or modify one load of the loads manager's current type, and the
 * dialog that copies a load. The editor's constructor fills `opened_` from the row's load, or from
 * the manager's new load, and lays out one value field for each entry that FieldsOf gives for the
 * type. accept reads the fields back into a copy of `opened_`, runs CheckLoad, and then stores the
 * load through the manager with Replace or Add. The dialog stays open when the check fails or the
 * manager refuses to store the load. MakeLoadEditor picks the subclass from the manager's type;
 * CCopyLoadDlg takes its ID and description from the manager's proposed copy and stores the copy
 * with Add.
 */
#include "LoadEditors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

#include "DialogSupport.h"
#include "app/PlaceBeside.h"
#include "app/Prompter.h"
#include "app/QtText.h"
#include "model/Text.h"
#include "model/Units.h"

namespace kelvara::dialogs {

using namespace checks;

namespace {

// One value field of an editor, in the order of the check's values.
struct FieldRow {
    // The control number of the edit; accept reads the text back through this number with
    // FieldTextOf.
    int control;
    const char* label;
    Quantity quantity;
};

// Entry i binds to opened_.values[i] and is written back to fields.values[i], so the order must
// match the check's values. Any type other than the four named types gets the three uniform-load
// fields, which matches MakeLoadEditor's default.
std::vector<FieldRow> FieldsOf(int type) {
    switch (type) {
    case kEndMomentLoad:
        return {{kLeftMomentEdit, "&Left Moment:", Quantity::EndMoment},
                {kRightMomentEdit, "&Right Moment:", Quantity::EndMoment}};
    case kConcentratedLoad:
        return {{kDistToLoadEdit, "Distance to &Load:", Quantity::SpanLength},
                {kConcentratedLoadEdit, "&Concentrated Load:", Quantity::ConcentratedLoad}};
    case kLinearLoad:
        return {{kDistToBeginEdit, "Distance to &Begin:", Quantity::SpanLength},
                {kDistToEndEdit, "Distance to &End:", Quantity::SpanLength},
                {kLoadAtBeginEdit, "Load at Be&gin:", Quantity::DistributedLoad},
                {kLoadAtEndEdit, "Load at E&nd:", Quantity::DistributedLoad}};
    case kTriangularLoad:
        return {{kDistToBeginEdit, "Distance to &Begin:", Quantity::SpanLength},
                {kDistToEndEdit, "Distance to &End:", Quantity::SpanLength},
                {kDistToPeakEdit, "Distance to &Peak:", Quantity::SpanLength},
                {kPeakLoadEdit, "Peak L&oad:", Quantity::DistributedLoad}};
    default:
        return {{kDistToBeginEdit, "Distance to &Begin:", Quantity::SpanLength},
                {kDistToEndEdit, "Distance to &End:", Quantity::SpanLength},
                {kUniformLoadEdit, "&Uniform Load:", Quantity::DistributedLoad}};
    }
}

// Moments read length first ("Ft-K"), distributed loads force first ("K/Ft").
QString UnitText(const UnitsRecord& units, Quantity q) {
    // Example: a length unit named "Ft" and a force unit named "K" give "Ft-K". A missing name
    // adds nothing, so the hyphen still shows.
    if (q == Quantity::EndMoment) {
        return app::ToQString(LengthUnitName(units.spanLoadsLengthUnit).value_or(u"")) + QLatin1Char('-') +
               app::ToQString(ForceUnitName(units.spanLoadsForceUnit).value_or(u""));
    }
    return app::ToQString(UnitLabel(units, q));
}

// The edit is at least 24 'M' characters wide, and its input is capped at kMaxDescriptionLength
// characters.
QLineEdit* DescriptionEdit(QWidget* parent, int id, std::u16string_view text) {
    auto* edit = new QLineEdit(app::ToQString(text), parent);
    Number(edit, id);
    edit->setMaxLength(static_cast<int>(kMaxDescriptionLength));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    return edit;
}

}  // namespace

CLoadEditorDlg::CLoadEditorDlg(LoadsManager& manager, Mode mode, int row, app::Prompter& prompter, QWidget* parent)
    : QDialog(parent), manager_(manager), prompter_(prompter), mode_(mode), row_(row) {
    const ProjectData& project = manager.Project();
    const int type = manager.Type();
    // A Modify whose row the manager cannot resolve falls through to New mode, so the title and
    // the store path in accept both change to those of New.
    const LoadInfoStructType* source = mode == Mode::Modify ? manager.RowLoad(row) : nullptr;
    if (source != nullptr) {
        opened_ = LoadFieldsFrom(*source, project.units);
    } else {
        mode_ = Mode::New;
        opened_.base = manager.NewLoad();
        // A new end moment starts at zero on both sides; other loads empty.
        if (type == kEndMomentLoad) opened_.values = {u"0.0", u"0.0", u"", u""};
    }
    // The title is taken from mode_, not from the mode that was passed in, so the fallback to New
    // shows as a new-load title.
    const LoadTypeTraits& traits = manager.Traits();
    setWindowTitle(app::ToQString(mode_ == Mode::New ? traits.newTitle : traits.modifyTitle));

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    grid->setColumnStretch(1, 1);

    // Where the load belongs: the manager's choice, not edited here.
    auto* caseList = new QComboBox(this);
    Number(caseList, kLoadCaseList);
    // Every load case is added in index order, so the manager's case index selects the matching
    // entry. The list is disabled because the editor stores the load into the manager's current
    // case only.
    for (int c = 0; c < kLoadCaseCount; ++c) caseList->addItem(app::ToQString(LoadCaseName(c)));
    caseList->setCurrentIndex(manager.LoadCase());
    caseList->setEnabled(false);
    AddRow(grid, 0, QStringLiteral("Load Case:"), caseList);
    auto* id = new QLabel(QString::number(opened_.base.loadNumber), this);
    id->setObjectName(QStringLiteral("id"));
    AddRow(grid, 1, QStringLiteral("ID:"), id);

    auto* spanBox = new QGroupBox(QStringLiteral("Span"), this);
    auto* spanRow = new QHBoxLayout(spanBox);
    // End moments always show span 0, and its button is checked only if span 0 exists in the beam.
    // The buttons are placed in the order 1, 0, 2 and named "span<n>", so they can be found by
    // span number rather than by position.
    const int span = type == kEndMomentLoad ? 0 : manager.Span();
    for (int s : {1, 0, 2}) {
        auto* button = new QRadioButton(app::ToQString(SpanName(s)), spanBox);
        button->setObjectName(QStringLiteral("span%1").arg(s));
        button->setChecked(s == span && (type != kEndMomentLoad || SpanExists(project.beam, 0)));
        button->setEnabled(false);
        spanRow->addWidget(button);
    }
    grid->addWidget(spanBox, 2, 0, 1, 3);

    // Rows 0 to 2 hold the case list, the ID and the span box. The description goes in row 3 and
    // value field i in row 4 + i; for example, the triangular load's peak load lands in row 7.
    constexpr int kFirstFieldRow = 3;
    description_ = DescriptionEdit(this, kLoadDescriptionEdit, opened_.description);
    AddRow(grid, kFirstFieldRow, QStringLiteral("&Description:"), description_);
    QWidget* previous = description_;
    const std::vector<FieldRow> fields = FieldsOf(type);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldRow& f = fields[i];
        const int gridRow = kFirstFieldRow + 1 + static_cast<int>(i);
        // This requires opened_.values to have at least as many entries as the type has fields.
        QLineEdit* edit = NumberEdit(this, f.control, opened_.values[i]);
        QLabel* unit = AddRow(grid, gridRow, QString::fromLatin1(f.label), edit, UnitText(project.units, f.quantity));
        // Control numbers are kept in field order, so accept writes each text to the same index it
        // was read from.
        valueControls_.push_back(f.control);
        if (type == kEndMomentLoad) {
            // A moment is taken only over a pinned support.
            const bool pinned =
                PinnedEnd(f.control == kLeftMomentEdit ? project.beam.leftCantileverLength
                                                       : project.beam.rightCantileverLength);
            edit->setEnabled(pinned);
            if (unit != nullptr) unit->setEnabled(pinned);
            // AddRow puts the caption in column 0 of the same grid row, which is why this looks it
            // up there.
            if (QWidget* label = grid->itemAtPosition(gridRow, 0)->widget()) label->setEnabled(pinned);
        }
        // The tab order runs from the description through the fields in order and then to the
        // buttons.
        setTabOrder(previous, edit);
        previous = edit;
    }

    QDialogButtonBox* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(previous, buttons);

    description_->setFocus();
    description_->selectAll();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    app::PlaceBeside(this, parent);
}

void CLoadEditorDlg::accept() {
    // Starting from `opened_` keeps the base record (the load number and other fields not edited
    // here) for the check.
    LoadFields fields = opened_;
    fields.description = app::ToU16(description_->text());
    // The loop is bounded by both sizes, so a type with fewer fields leaves the remaining values
    // as they were opened.
    for (std::size_t i = 0; i < valueControls_.size() && i < fields.values.size(); ++i)
        fields.values[i] = FieldTextOf(this, valueControls_[i]);
    const LoadResult result = CheckLoad(fields, manager_.Project());
    // On a failed check the message is shown and the dialog stays open, with the entered text
    // unchanged.
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    const LoadInfoStructType& load = std::get<LoadInfoStructType>(result);
    if (mode_ == Mode::Modify) {
        // If the manager refuses the replacement, the dialog stays open and storedRow_ keeps its
        // earlier value.
        if (!manager_.Replace(row_, load)) return;
        storedRow_ = row_;
    } else {
        // A negative row from Add means nothing was stored; the dialog stays open.
        storedRow_ = manager_.Add(load);
        if (storedRow_ < 0) return;
    }
    QDialog::accept();
}

CNewModEndMomentsDlg::CNewModEndMomentsDlg(LoadsManager& m, Mode mode, int row, app::Prompter& p, QWidget* parent)
    : CLoadEditorDlg(m, mode, row, p, parent) {}
CNewModConcentratedLoadDlg::CNewModConcentratedLoadDlg(LoadsManager& m, Mode mode, int row, app::Prompter& p,
                                                       QWidget* parent)
    : CLoadEditorDlg(m, mode, row, p, parent) {}
CNewModUniformLoadDlg::CNewModUniformLoadDlg(LoadsManager& m, Mode mode, int row, app::Prompter& p, QWidget* parent)
    : CLoadEditorDlg(m, mode, row, p, parent) {}
CNewModLinearLoadDlg::CNewModLinearLoadDlg(LoadsManager& m, Mode mode, int row, app::Prompter& p, QWidget* parent)
    : CLoadEditorDlg(m, mode, row, p, parent) {}
CNewModTriangularLoadDlg::CNewModTriangularLoadDlg(LoadsManager& m, Mode mode, int row, app::Prompter& p,
                                                   QWidget* parent)
    : CLoadEditorDlg(m, mode, row, p, parent) {}

// The switch on type has the same cases and the same uniform default as FieldsOf.
std::unique_ptr<CLoadEditorDlg> MakeLoadEditor(LoadsManager& manager, CLoadEditorDlg::Mode mode, int row,
                                               app::Prompter& prompter, QWidget* parent) {
    switch (manager.Type()) {
    case kEndMomentLoad: return std::make_unique<CNewModEndMomentsDlg>(manager, mode, row, prompter, parent);
    case kConcentratedLoad:
        return std::make_unique<CNewModConcentratedLoadDlg>(manager, mode, row, prompter, parent);
    case kLinearLoad: return std::make_unique<CNewModLinearLoadDlg>(manager, mode, row, prompter, parent);
    case kTriangularLoad: return std::make_unique<CNewModTriangularLoadDlg>(manager, mode, row, prompter, parent);
    default: return std::make_unique<CNewModUniformLoadDlg>(manager, mode, row, prompter, parent);
    }
}

// --- Copy Load -------------------------------------------------------------

CCopyLoadDlg::CCopyLoadDlg(LoadsManager& manager, int row, app::Prompter& prompter, QWidget* parent)
    : QDialog(parent), manager_(manager), prompter_(prompter), row_(row) {
    setWindowTitle(QStringLiteral("Copy Load"));
    // `source` may be null for a row the manager cannot resolve; the "from" labels are then left
    // empty.
    const LoadInfoStructType* source = manager.RowLoad(row);
    const LoadInfoStructType proposed = manager.ProposedCopy(row);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    auto* fromId = new QLabel(source != nullptr ? QString::number(source->loadNumber) : QString(), this);
    fromId->setObjectName(QStringLiteral("fromId"));
    AddRow(grid, 0, QStringLiteral("From ID:"), fromId);
    auto* fromDescription =
        new QLabel(source != nullptr ? app::ToQString(FieldText(std::span(source->description))) : QString(), this);
    fromDescription->setObjectName(QStringLiteral("fromDescription"));
    // Plain text stops a description that looks like markup from being rendered as markup.
    fromDescription->setTextFormat(Qt::PlainText);
    AddRow(grid, 1, QStringLiteral("From Description:"), fromDescription);
    auto* toId = new QLineEdit(QString::number(proposed.loadNumber), this);
    toId->setObjectName(QStringLiteral("toId"));
    // The ID is decided by the manager's proposal; it is shown in a read-only edit that still
    // takes part in the tab order.
    toId->setReadOnly(true);
    AddRow(grid, 2, QStringLiteral("To &ID:"), toId);
    description_ = DescriptionEdit(this, kCopyDescriptionEdit, FieldText(std::span(proposed.description)));
    AddRow(grid, 3, QStringLiteral("To &Description:"), description_);
    grid->setColumnStretch(1, 1);

    QDialogButtonBox* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(toId, description_);
    setTabOrder(description_, buttons);
    description_->setFocus();
    description_->selectAll();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    app::PlaceBeside(this, parent);
}

void CCopyLoadDlg::accept() {
    // Only the edited description is passed in; the manager checks it against the copied row and
    // builds the load.
    const CheckResult<LoadInfoStructType> result = manager_.CheckCopy(row_, app::ToU16(description_->text()));
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    // A negative row means Add stored nothing, and the dialog stays open.
    storedRow_ = manager_.Add(std::get<LoadInfoStructType>(result));
    if (storedRow_ < 0) return;
    QDialog::accept();
}

}  // namespace kelvara::dialogs
