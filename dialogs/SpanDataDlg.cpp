/*
 * Edits the span data: the main span, each end's choice between a support and a cantilever, and
 * the two support widths. The fields read from the project are kept in opened_. accept starts from
 * a copy of them, overwrites it with what the controls show, and runs CheckSpanData. A failure
 * resets some controls through Restore, shows the message and keeps the dialog open; success
 * stores the values and accepts. Each End groups its radios, support list, cantilever length and
 * lastChoice, and ChooseSupport applies them together.
 */
#include "SpanDataDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogSupport.h"
#include "app/Prompter.h"
#include "app/QtText.h"
#include "model/LoadOperations.h"
#include "model/Units.h"

namespace kelvara::dialogs {

using namespace checks;

namespace {

// A code with no unit name gives an empty unit label.
QString LengthName(int code) { return app::ToQString(LengthUnitName(code).value_or(u"")); }

}  // namespace

CSpanDataDlg::CSpanDataDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent)
    : QDialog(parent), project_(project), prompter_(prompter), opened_(SpanDataFieldsFrom(project)) {
    setWindowTitle(QStringLiteral("Span Data"));
    const QString spanUnit = LengthName(project.units.spanLoadsLengthUnit);
    const QString widthUnit = LengthName(project.units.widthDepthLengthUnit);

    auto* top = new QVBoxLayout(this);
    auto* spanGrid = new QGridLayout;
    top->addLayout(spanGrid);
    // accept reads this edit back by kMainSpanEdit through FieldTextOf, so the id given here must
    // match.
    QLineEdit* mainSpan = NumberEdit(this, kMainSpanEdit, opened_.mainSpan);
    AddRow(spanGrid, 0, QStringLiteral("&Main Span:"), mainSpan, spanUnit);

    QWidget* leftBox = BuildEnd(left_, opened_.left, true);
    top->addWidget(leftBox);
    auto* leftGrid = new QGridLayout;
    top->addLayout(leftGrid);
    QLineEdit* leftWidth = NumberEdit(this, kLeftSupportWidthEdit, opened_.leftSupportWidth);
    AddRow(leftGrid, 0, QStringLiteral("&Left Support Width:"), leftWidth, widthUnit);

    QWidget* rightBox = BuildEnd(right_, opened_.right, false);
    top->addWidget(rightBox);
    auto* rightGrid = new QGridLayout;
    top->addLayout(rightGrid);
    QLineEdit* rightWidth = NumberEdit(this, kRightSupportWidthEdit, opened_.rightSupportWidth);
    AddRow(rightGrid, 0, QStringLiteral("&Right Support Width:"), rightWidth, widthUnit);
    // The three rows line up with one another.
    for (QGridLayout* g : {spanGrid, leftGrid, rightGrid}) {
        g->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Right Support Width:  ")));
        g->setColumnStretch(1, 1);
    }

    auto* buttons = OkCancel(this);
    top->addWidget(buttons);

    // The widgets sit in separate layouts and groups, so the tab order is set explicitly to follow
    // the visual order top to bottom.
    QWidget* order[] = {mainSpan,        left_.support,  left_.list,        left_.cantilever, left_.length,
                        leftWidth,       right_.support, right_.list,       right_.cantilever, right_.length,
                        rightWidth,      buttons};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    mainSpan->setFocus();
    mainSpan->selectAll();
    setSizeGripEnabled(false);
    // The dialog takes its layout's size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The two ends differ only in caption, mnemonic letters and control ids. end is a member of the
// dialog, so the lambdas below can hold a reference to it for as long as the dialog exists.
QWidget* CSpanDataDlg::BuildEnd(End& end, const SpanEndFields& fields, bool left) {
    auto* box = new QGroupBox(left ? QStringLiteral("Left End") : QStringLiteral("Right End"), this);
    auto* grid = new QGridLayout(box);
    end.support = new QRadioButton(left ? QStringLiteral("&Support:") : QStringLiteral("Su&pport:"), box);
    Number(end.support, left ? 1371 : 1367);
    end.list = new QComboBox(box);
    Number(end.list, left ? kLeftSupportList : kRightSupportList);
    end.list->addItems({QStringLiteral("Pinned"), QStringLiteral("Fixed")});
    end.cantilever = new QRadioButton(left ? QStringLiteral("&Cantilever:") : QStringLiteral("Can&tilever:"), box);
    Number(end.cantilever, left ? 1372 : 1368);
    end.length = NumberEdit(box, left ? kLeftCantileverEdit : kRightCantileverEdit, fields.cantileverLength);
    auto* unit = new QLabel(LengthName(project_.units.spanLoadsLengthUnit), box);
    grid->addWidget(end.support, 0, 0);
    grid->addWidget(end.list, 0, 1);
    grid->addWidget(end.cantilever, 1, 0);
    grid->addWidget(end.length, 1, 1);
    grid->addWidget(unit, 1, 2);
    grid->setColumnStretch(1, 1);

    // Fixed maps to index 1; Pinned and None both map to 0.
    end.lastChoice = fields.support == SupportChoice::Fixed ? 1 : 0;
    end.list->setCurrentIndex(end.lastChoice);
    // No focus change while the dialog is still being built.
    ChooseSupport(end, fields.supportChosen, false);
    // activated fires only on a user choice; any index above 0 is recorded as 1.
    connect(end.list, &QComboBox::activated, this, [&end](int index) { end.lastChoice = index > 0 ? 1 : 0; });
    connect(end.support, &QRadioButton::clicked, this, [this, &end] { ChooseSupport(end, true, true); });
    connect(end.cantilever, &QRadioButton::clicked, this, [this, &end] { ChooseSupport(end, false, true); });
    return box;
}

// Both radios are set explicitly so the state is right when called from code. Returning to the
// support radio brings back the last chosen support type, and focus moves only on a user click.
void CSpanDataDlg::ChooseSupport(End& end, bool support, bool focus) {
    end.support->setChecked(support);
    end.cantilever->setChecked(!support);
    end.list->setEnabled(support);
    end.length->setEnabled(!support);
    if (support) end.list->setCurrentIndex(end.lastChoice);
    if (focus) app::FocusAndSelect(support ? static_cast<QWidget*>(end.list) : end.length);
}

// Index -1 (nothing selected) gives None, 0 gives Pinned, and any other index gives Fixed. The
// cantilever text is read even while its edit is disabled.
SpanEndFields CSpanDataDlg::EndFields(const End& end) const {
    SpanEndFields f;
    f.supportChosen = end.support->isChecked();
    const int index = end.list->currentIndex();
    f.support = index < 0 ? SupportChoice::None : index == 0 ? SupportChoice::Pinned : SupportChoice::Fixed;
    f.cantileverLength = app::ToU16(end.length->text());
    return f;
}

// The check's failure names the control to reset. Resetting to Pinned also resets lastChoice, so a
// later click on the support radio does not bring Fixed back.
void CSpanDataDlg::Restore(SpanDataRestore restore) {
    switch (restore) {
    case SpanDataRestore::LeftCantileverRadio: ChooseSupport(left_, false, false); break;
    case SpanDataRestore::RightCantileverRadio: ChooseSupport(right_, false, false); break;
    case SpanDataRestore::LeftPinned:
        left_.lastChoice = 0;
        left_.list->setCurrentIndex(0);
        break;
    case SpanDataRestore::RightPinned:
        right_.lastChoice = 0;
        right_.list->setCurrentIndex(0);
        break;
    case SpanDataRestore::None: break;
    }
}

void CSpanDataDlg::accept() {
    // Starting from opened_ keeps any field the dialog does not edit at its opened value.
    SpanDataFields fields = opened_;
    fields.mainSpan = FieldTextOf(this, kMainSpanEdit);
    fields.left = EndFields(left_);
    fields.leftSupportWidth = FieldTextOf(this, kLeftSupportWidthEdit);
    fields.right = EndFields(right_);
    fields.rightSupportWidth = FieldTextOf(this, kRightSupportWidthEdit);
    const SpanDataResult result = CheckSpanData(fields, project_);
    if (const auto* failure = std::get_if<SpanDataFailure>(&result)) {
        // The controls are reset before the message appears, so the dialog behind it already shows
        // the restored state.
        Restore(failure->restore);
        ShowFailure(prompter_, this, failure->failure);
        return;
    }
    StoreSpanData(project_, std::get<SpanDataValues>(result));
    // The dialog is accepted only after the values are stored.
    QDialog::accept();
}

}  // namespace kelvara::dialogs
