/*
 * Lists the loads of one type for the chosen load case and span, and runs the New, Edit, Copy and
 * Delete commands against `manager_`. Changing either combo box calls Choose, which passes the
 * case and span to the manager and refills the rows. Each command first asks the manager for a
 * refusal message, then runs an editor dialog. When the editor is accepted, it calls `changed_`
 * and refills the list, selecting the stored row; when it is cancelled, it only restores the
 * selection. Closing the dialog calls the manager's Accept on OK and Cancel on Cancel.
 */
#include "LoadsManagerDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>

#include "LoadEditors.h"
#include "app/Prompter.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

using namespace checks;

namespace {

// The width fractions sum to 0.985 in both layouts (0.30 + 0.685, and 0.15 + 0.30 + 0.535). End
// moments drop the ID column.
std::vector<CListDialog::Column> ColumnsOf(int loadType) {
    if (loadType == kEndMomentLoad)
        return {{QStringLiteral("Load Case"), 0.30}, {QStringLiteral("Load Description"), 0.685}};
    return {{QStringLiteral("ID"), 0.15},
            {QStringLiteral("Load Case"), 0.30},
            {QStringLiteral("Load Description"), 0.535}};
}

}  // namespace

CLoadsManagerDlg::CLoadsManagerDlg(ProjectData& project, int loadType, app::Prompter& prompter,
                                   std::function<void()> changed, QWidget* parent)
    : CListDialog(prompter, ColumnsOf(loadType), ButtonTexts{}, parent),
      manager_(project, loadType),
      changed_(std::move(changed)) {
    setWindowTitle(app::ToQString(manager_.Traits().managerTitle));

    auto* grid = new QGridLayout;
    TopArea()->addLayout(grid);
    cases_ = new QComboBox(this);
    cases_->setObjectName(QStringLiteral("loadCase"));
    for (int c = 0; c < kLoadCaseCount; ++c) cases_->addItem(app::ToQString(LoadCaseName(c)));
    cases_->setCurrentIndex(manager_.LoadCase());
    spans_ = new QComboBox(this);
    spans_->setObjectName(QStringLiteral("span"));
    // Only existing spans are listed, and each entry's data holds its span number, so an entry's
    // index is not its span number.
    for (int span : ExistingSpans(project.beam)) spans_->addItem(app::ToQString(SpanName(span)), span);
    // With no spans the selection is -1, and Choose then passes span -1 to the manager.
    spans_->setCurrentIndex(spans_->count() > 0 ? 0 : -1);
    // An end moment acts at the ends of the main span: no span to choose.
    spans_->setEnabled(loadType != kEndMomentLoad);
    auto* caseLabel = new QLabel(QStringLiteral("&Load Case:"), this);
    caseLabel->setBuddy(cases_);
    auto* spanLabel = new QLabel(QStringLiteral("&Span:"), this);
    spanLabel->setBuddy(spans_);
    spanLabel->setEnabled(spans_->isEnabled());
    grid->addWidget(caseLabel, 0, 0);
    grid->addWidget(cases_, 0, 1);
    grid->addWidget(spanLabel, 0, 2);
    grid->addWidget(spans_, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setTabOrder(cases_, spans_);
    setTabOrder(spans_, List());
    // Any change of case or span refills the list with row 0 selected.
    connect(cases_, &QComboBox::currentIndexChanged, this, [this] { Choose(); });
    connect(spans_, &QComboBox::currentIndexChanged, this, [this] { Choose(); });

    List()->setMinimumSize(420, 200);
    // Choose runs once here so that the rows match the initial case and span before the dialog is
    // shown.
    Choose();
}

void CLoadsManagerDlg::Choose() {
    const int span = spans_->currentIndex() >= 0 ? spans_->currentData().toInt() : -1;
    manager_.Choose(cases_->currentIndex(), span);
    Fill(0);
}

void CLoadsManagerDlg::Fill(int row) {
    std::vector<QStringList> rows;
    const auto texts = manager_.RowTexts();
    rows.reserve(texts.size());
    // This must match ColumnsOf: each row's texts must have at least this many entries.
    const int columns = manager_.Type() == kEndMomentLoad ? 2 : 3;
    for (const auto& t : texts) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) cells << app::ToQString(t[static_cast<std::size_t>(c)]);
        rows.push_back(std::move(cells));
    }
    SetRows(rows);
    EnableRowButtons(manager_.CopyAllowed());
    // With no rows there is nothing to select, so focus goes to the list instead.
    if (RowCount() > 0) SelectRow(row);
    else List()->setFocus();
}

// An empty refusal means the action is allowed; any other text is shown and the action is stopped.
bool CLoadsManagerDlg::Refused(const std::u16string& refusal) {
    if (refusal.empty()) return false;
    Tell(refusal);
    return true;
}

void CLoadsManagerDlg::OnNew() {
    if (Refused(manager_.NewRefusal())) return;
    const std::unique_ptr<CLoadEditorDlg> editor =
        MakeLoadEditor(manager_, CLoadEditorDlg::Mode::New, -1, Prompts(), this);
    // The selection is saved before exec so a cancelled editor can restore it.
    const int selected = SelectedRow();
    if (editor->exec() != QDialog::Accepted) {
        SelectRow(selected);
        return;
    }
    // changed_ runs before the refill, and it runs even if the manager is later closed with
    // Cancel.
    if (changed_) changed_();
    Fill(editor->StoredRow());
}

void CLoadsManagerDlg::OnEdit() {
    const int row = SelectedRow();
    if (Refused(manager_.EditRefusal(row))) return;
    const std::unique_ptr<CLoadEditorDlg> editor =
        MakeLoadEditor(manager_, CLoadEditorDlg::Mode::Modify, row, Prompts(), this);
    if (editor->exec() != QDialog::Accepted) {
        SelectRow(row);
        return;
    }
    if (changed_) changed_();
    Fill(row);
}

void CLoadsManagerDlg::OnCopy() {
    const int row = SelectedRow();
    if (Refused(manager_.CopyRefusal(row))) return;
    CCopyLoadDlg copy(manager_, row, Prompts(), this);
    if (copy.exec() != QDialog::Accepted) {
        SelectRow(row);
        return;
    }
    if (changed_) changed_();
    Fill(copy.StoredRow());
}

void CLoadsManagerDlg::OnDelete() {
    // On an empty list Delete does nothing and shows no message.
    if (RowCount() == 0) return;
    const int row = SelectedRow();
    if (Refused(manager_.DeleteRefusal(row))) return;
    if (!ConfirmDelete(QStringLiteral("Are you sure you want to delete this load?"))) return;
    // The manager returns the row to select after the deletion.
    const int next = manager_.Delete(row);
    if (changed_) changed_();
    Fill(next);
}

void CLoadsManagerDlg::accept() {
    manager_.Accept();
    CListDialog::accept();
}

void CLoadsManagerDlg::reject() {
    manager_.Cancel();
    CListDialog::reject();
}

}  // namespace kelvara::dialogs
