#include "LoadCombinationDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DialogSupport.h"
#include "app/PlaceBeside.h"
#include "app/Prompter.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

using namespace checks;

CLoadCombinationOptionsDlg::CLoadCombinationOptionsDlg(BeamRecord& beam, app::Prompter& prompter, QWidget* parent)
    : CListDialog(prompter, {{QStringLiteral("Load Combinations"), 0.987}}, ButtonTexts{}, parent),
      beam_(beam),
      list_(beam) {
    setWindowTitle(QStringLiteral("Load Combinations"));
    List()->setMinimumWidth(List()->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    ShowRows(0);
}

void CLoadCombinationOptionsDlg::ShowRows(int select) {
    std::vector<QStringList> rows;
    for (const std::u16string& text : list_.Rows()) rows.push_back({app::ToQString(text)});
    SetRows(rows);
    EnableRowButtons();
    if (select >= 0) SelectRow(select);
}

void CLoadCombinationOptionsDlg::OnNew() {
    if (const auto refusal = list_.RefuseNew()) return Tell(*refusal);
    CNewModLoadFactorsDlg factors(list_, -1, Prompts(), this);
    PlaceChild(&factors);
    if (factors.exec() == QDialog::Accepted) ShowRows(factors.SelectedRow());
}

void CLoadCombinationOptionsDlg::OnEdit() {
    const int row = SelectedRow();
    if (const auto refusal = list_.RefuseEdit(row)) return Tell(*refusal);
    CNewModLoadFactorsDlg factors(list_, row, Prompts(), this);
    PlaceChild(&factors);
    if (factors.exec() == QDialog::Accepted) ShowRows(factors.SelectedRow());
}

void CLoadCombinationOptionsDlg::OnCopy() {
    const int row = SelectedRow();
    if (const auto refusal = list_.RefuseCopy(row)) return Tell(*refusal);
    ShowRows(list_.Copy(row));
}

void CLoadCombinationOptionsDlg::OnDelete() {
    if (list_.Count() == 0) return;
    const int row = SelectedRow();
    if (const auto refusal = list_.RefuseDelete(row)) return Tell(*refusal);
    if (!ConfirmDelete(QStringLiteral("Are you sure you want to delete this load combination?"))) return;
    ShowRows(list_.Delete(row));
}

void CLoadCombinationOptionsDlg::accept() {
    list_.Store(beam_);
    QDialog::accept();
}

CNewModLoadFactorsDlg::CNewModLoadFactorsDlg(CombinationList& list, int row, app::Prompter& prompter,
                                             QWidget* parent)
    : QDialog(parent), list_(list), row_(row), prompter_(prompter) {
    const bool modify = row >= 0 && row < list.Count();
    if (!modify) row_ = -1;
    setWindowTitle(modify ? QStringLiteral("Modify Load Factors") : QStringLiteral("New Load Factors"));
    const LoadFactorFields fields =
        modify ? LoadFactorFieldsFrom(list.Records()[static_cast<std::size_t>(row)], stored_) : NewLoadFactorFields();
    deadLoad_ = fields.deadLoad;

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const QString labels[kLoadCaseCount] = {QStringLiteral("&Dead:"), QStringLiteral("&Live:"),
                                            QStringLiteral("&Wind:"), QStringLiteral("&Earthquake:"),
                                            QStringLiteral("&Roof:")};
    QWidget* previous = nullptr;
    for (std::size_t j = 0; j < fields.texts.size(); ++j) {
        QLineEdit* edit = NumberEdit(this, kLoadFactorControls[j], fields.texts[j]);
        // The dead-load combination has a Dead factor only.
        edit->setEnabled(!(deadLoad_ && j > 0));
        AddRow(grid, static_cast<int>(j), labels[j], edit);
        if (previous != nullptr) setTabOrder(previous, edit);
        previous = edit;
    }
    auto* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(previous, buttons);
    Control(this, kDeadFactorEdit)->setFocus();
    Edit(this, kDeadFactorEdit)->selectAll();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CNewModLoadFactorsDlg::accept() {
    LoadFactorFields fields;
    fields.deadLoad = deadLoad_;
    for (std::size_t j = 0; j < fields.texts.size(); ++j) fields.texts[j] = FieldTextOf(this, kLoadFactorControls[j]);
    const auto result = CheckLoadFactors(fields, stored_);
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    const LoadCombStructType& record = std::get<LoadCombStructType>(result);
    selected_ = row_ < 0 ? list_.Add(record) : list_.Replace(row_, record);
    QDialog::accept();
}

}  // namespace kelvara::dialogs
