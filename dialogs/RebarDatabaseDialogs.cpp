/*
 * Shows the bars of a rebar data file in a list dialog, where the bars can be added, edited,
 * copied and deleted, or reset to the factory list. The list dialog owns `list_`. The child
 * dialogs receive it by reference, change it themselves when accepted, and report the row to
 * select; ShowRows then refreshes the display. Load reads a file into `list_` or warns. Only
 * accept writes the list back, and a failed write keeps the dialog open.
 */
#include "RebarDatabaseDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <system_error>

#include "DialogSupport.h"
#include "app/Prompter.h"
#include "app/QtText.h"
#include "model/RebarFile.h"

namespace kelvara::dialogs {

using namespace checks;

CReinforcingBarDataBaseDlg::CReinforcingBarDataBaseDlg(std::filesystem::path rebarFile,
                                                       std::filesystem::path factoryFile, app::Prompter& prompter,
                                                       QWidget* parent)
    : CListDialog(prompter,
                  {{QStringLiteral("Size"), 0.2466},
                   {QStringLiteral("Diameter (In)"), 0.3666},
                   {QStringLiteral("Area (In^2)"), 0.3666}},
                  ButtonTexts{QStringLiteral("&New Bar..."), QStringLiteral("&Edit Bar..."),
                              QStringLiteral("&Copy Bar..."), QStringLiteral("&Delete Bar...")},
                  parent),
      rebarFile_(std::move(rebarFile)),
      factoryFile_(std::move(factoryFile)) {
    setWindowTitle(QStringLiteral("Reinforcing Bar Data Base"));
    // The control numbers let the list, the buttons and Reset be found by number.
    Number(List(), kRebarList);
    Number(NewButton(), kNewBarButton);
    Number(EditButton(), kEditBarButton);
    Number(CopyButton(), kCopyBarButton);
    Number(DeleteButton(), kDeleteBarButton);
    reset_ = AddButton(QStringLiteral("&Reset"));
    Number(reset_, kResetBarsButton);
    connect(reset_, &QPushButton::clicked, this, [this] { OnReset(); });
    List()->setMinimumSize(List()->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40,
                           List()->fontMetrics().height() * 14);
    Load(rebarFile_);
    ShowRows(0);
}

void CReinforcingBarDataBaseDlg::Load(const std::filesystem::path& file) {
    // When the file cannot be loaded, `list_` is left as it was and a warning is shown.
    if (auto bars = LoadRebarFile(file)) {
        list_ = RebarList(std::move(*bars));
        return;
    }
    std::error_code error;
    // The error_code form does not throw; a filesystem error counts as "does not exist".
    const bool exists = std::filesystem::exists(file, error);
    const QString path = app::FromPath(file);
    Prompts().Message(exists ? QStringLiteral("Rebar data file '%1' cannot be read!").arg(path)
                             : QStringLiteral("Rebar data file '%1' does not exist!").arg(path),
                      app::Prompter::Icon::Warning);
}

void CReinforcingBarDataBaseDlg::ShowRows(int select) {
    std::vector<QStringList> rows;
    for (const auto& row : list_.Rows())
        rows.push_back({app::ToQString(row[0]), app::ToQString(row[1]), app::ToQString(row[2])});
    SetRows(rows);
    EnableRowButtons();
    // A negative `select` leaves the rows with no selection.
    if (select >= 0) SelectRow(select);
}

void CReinforcingBarDataBaseDlg::OnNew() {
    // Add permission is checked before the editor opens; the refusal text is shown as it is.
    if (const auto refusal = list_.RefuseAdd()) return Tell(*refusal);
    CNewModReinforcingBarDlg bar(list_, -1, Prompts(), this);
    PlaceChildBesideList(&bar);
    // list_ has already been changed by the child dialog; this only redraws the rows and selects
    // the row it reports.
    if (bar.exec() == QDialog::Accepted) ShowRows(bar.SelectedRow());
}

void CReinforcingBarDataBaseDlg::OnEdit() {
    const int row = SelectedRow();
    if (list_.At(row) == nullptr) return Tell(u"You must select a reinforcing bar to edit!");
    CNewModReinforcingBarDlg bar(list_, row, Prompts(), this);
    PlaceChildBesideList(&bar);
    if (bar.exec() == QDialog::Accepted) ShowRows(bar.SelectedRow());
}

void CReinforcingBarDataBaseDlg::OnCopy() {
    // Copy adds a bar, so it is refused under the same rule as New before the selection is
    // checked.
    if (const auto refusal = list_.RefuseAdd()) return Tell(*refusal);
    const int row = SelectedRow();
    if (list_.At(row) == nullptr) return Tell(u"You must select a reinforcing bar to copy!");
    CCopyReinforcingBarDlg copy(list_, row, Prompts(), this);
    PlaceChildBesideList(&copy);
    if (copy.exec() == QDialog::Accepted) ShowRows(copy.SelectedRow());
}

void CReinforcingBarDataBaseDlg::OnDelete() {
    if (list_.Count() == 0) return;
    const int row = SelectedRow();
    if (list_.At(row) == nullptr) return Tell(u"You must select a bar to delete!");
    if (!ConfirmDelete(QStringLiteral("Are you sure you want to delete this bar?"))) return;
    // Remove returns the row to select next.
    ShowRows(list_.Remove(row));
}

void CReinforcingBarDataBaseDlg::OnReset() {
    // A missing factory file leaves the list empty (after its warning):
    // the engineer may add bars or cancel.
    list_.Clear();
    Load(factoryFile_);
    ShowRows(0);
}

void CReinforcingBarDataBaseDlg::accept() {
    // An empty problem text means the save succeeded.
    const std::string problem = SaveRebarFile(rebarFile_, list_.Bars());
    if (!problem.empty()) {
        Prompts().Message(QStringLiteral("The rebar data file was not saved:\n%1").arg(app::ToQString(problem)),
                          app::Prompter::Icon::Error);
        return;
    }
    QDialog::accept();
}

CNewModReinforcingBarDlg::CNewModReinforcingBarDlg(RebarList& list, int row, app::Prompter& prompter,
                                                   QWidget* parent)
    : QDialog(parent), list_(list), row_(list.At(row) != nullptr ? row : -1), prompter_(prompter) {
    const bool modify = row_ >= 0;
    setWindowTitle(modify ? QStringLiteral("Modify Reinforcing Bar") : QStringLiteral("New Reinforcing Bar"));
    BarFields fields;
    // BarFieldsFrom fills `stored_`, which accept passes to CheckBar together with the entered
    // texts.
    if (modify) fields = BarFieldsFrom(*list.At(row_), stored_);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const QString labels[] = {QStringLiteral("&Size:"), QStringLiteral("Dia&meter:"), QStringLiteral("&Area:")};
    const QString units[] = {QString(), QStringLiteral("In"), QStringLiteral("In^2")};
    QWidget* previous = nullptr;
    // The labels and units arrays have three entries each, so BarFields must have no more than
    // three entries.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QLineEdit* edit = NumberEdit(this, kBarControls[i], fields[i]);
        AddRow(grid, static_cast<int>(i), labels[i], edit, units[i]);
        if (previous != nullptr) setTabOrder(previous, edit);
        previous = edit;
    }
    QDialogButtonBox* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(previous, buttons);
    Control(this, kBarSizeEdit)->setFocus();
    Edit(this, kBarSizeEdit)->selectAll();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CNewModReinforcingBarDlg::accept() {
    BarFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = FieldTextOf(this, kBarControls[i]);
    const auto result = CheckBar(fields, stored_, list_, row_);
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    const RebarStructType& bar = std::get<RebarStructType>(result);
    // Insert and Replace both return the bar's row in the size-ordered list, which the caller then
    // selects.
    selected_ = row_ < 0 ? list_.Insert(bar) : list_.Replace(row_, bar);
    QDialog::accept();
}

CCopyReinforcingBarDlg::CCopyReinforcingBarDlg(RebarList& list, int row, app::Prompter& prompter, QWidget* parent)
    : QDialog(parent), list_(list), row_(row), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Copy Reinforcing Bar"));
    const RebarStructType* bar = list.At(row);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    auto* from = new QLabel(bar != nullptr ? app::ToQString(BarName(bar->size)) : QString(), this);
    Number(from, kCopyFromSizeLabel);
    QLineEdit* to = NumberEdit(this, kCopyToSizeEdit, BarName(list.ProposedCopySize()));
    // The size is edited as a name, so it is left-aligned.
    to->setAlignment(Qt::AlignLeft);
    AddRow(grid, 0, QStringLiteral("&From Size:"), from);
    // "From Size" names a fixed text: its mnemonic leads to the one field.
    if (auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())) caption->setBuddy(to);
    AddRow(grid, 1, QStringLiteral("&To Size:"), to);
    QDialogButtonBox* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(to, buttons);
    to->setFocus();
    to->selectAll();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CCopyReinforcingBarDlg::accept() {
    const RebarStructType* bar = list_.At(row_);
    // If the source bar no longer exists, the dialog closes as cancelled.
    if (bar == nullptr) return QDialog::reject();
    const auto result = CheckCopySize(FieldTextOf(this, kCopyToSizeEdit), list_);
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    // The copy takes the checked size and keeps the source bar's diameter and area.
    selected_ = list_.Insert({std::get<int>(result), bar->diameter, bar->area});
    QDialog::accept();
}

}  // namespace kelvara::dialogs
