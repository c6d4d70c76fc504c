#include "BarChoiceDialogs.h"

#include <QGridLayout>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Prompter.h"
#include "session/SessionMessages.h"
#include "session/StageTableText.h"

namespace kelvara::dialogs {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "N/A" when the table has no recommended row of its own.
QString RecommendedText(const std::optional<std::string>& bar) { return bar ? Q(*bar) : QStringLiteral("N/A"); }

}  // namespace

// --- CPossibleBottomBarChoicesDlg ------------------------------------------------

CPossibleBottomBarChoicesDlg::CPossibleBottomBarChoicesDlg(const ProjectData& project,
                                                           session::BottomBarTable& table, app::Prompter& prompter,
                                                           QWidget* parent)
    : StageDialog(parent), table_(table), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Bar Options (Bottom Bars)"));
    resize(760, 380);
    auto* layout = new QVBoxLayout(this);
    prompt_ = BoldLabel(QStringLiteral("Select a Bar Size:"), this);
    layout->addWidget(prompt_);
    auto* percent = new QLabel(QStringLiteral("Percent of bars into"), this);
    percent->setAlignment(Qt::AlignRight);
    layout->addWidget(percent);
    list_ = new StageList(this);
    list_->setObjectName(QStringLiteral("bottomBars"));
    list_->SetColumns(session::BottomBarColumns(project.units));
    const int count = std::clamp(table.count, 0, static_cast<int>(table.rows.size()));
    for (int i = 0; i < count; ++i) list_->AddRow(session::BottomBarCells(table.rows[static_cast<std::size_t>(i)]));
    layout->addWidget(list_, 1);
    auto* recommendedRow = new QHBoxLayout;
    recommendedRow->addWidget(new QLabel(QStringLiteral("Recommended Bar Size:"), this));
    recommended_ = new QLabel(RecommendedText(session::RecommendedBarSize(table)), this);
    recommended_->setObjectName(QStringLiteral("recommended"));
    recommendedRow->addWidget(recommended_);
    recommendedRow->addStretch(1);
    layout->addLayout(recommendedRow);
    layout->addLayout(ButtonRow());
    connect(next_, &QPushButton::clicked, this, &CPossibleBottomBarChoicesDlg::OnNext);
    // The recommended row is selected only when it is one of the list's.
    list_->SelectRow(table.recommended);
    list_->setFocus();
}

void CPossibleBottomBarChoicesDlg::OnNext() {
    const int row = list_->SelectedRow();
    if (row < 0) {
        prompter_.Message(Q(session::kChooseBottomBarMessage));
        return;
    }
    table_.chosen = row;
    End(session::DialogResult::Next);
}

// --- CPossibleTopBarChoicesDlg ---------------------------------------------------

CPossibleTopBarChoicesDlg::CPossibleTopBarChoicesDlg(const ProjectData& project, session::TopBarTables& tables,
                                                     app::Prompter& prompter, QWidget* parent)
    : StageDialog(parent), tables_(tables), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Bar Options (Top Bars)"));
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    const auto columns = session::TopBarColumns(project.units);
    upper_ = MakeSide(QStringLiteral("Left Support"), columns);
    lower_ = MakeSide(QStringLiteral("Right Support"), columns);
    upper_.list->setObjectName(QStringLiteral("upperList"));
    lower_.list->setObjectName(QStringLiteral("lowerList"));
    layout->addWidget(upper_.group, 1);
    layout->addWidget(lower_.group, 1);
    layout->addLayout(ButtonRow());

    // The upper list: the left support, or the mid-span when the left
    // support needs no top bars.
    const session::UpperTopBarList upper = session::UpperListOf(tables);
    upper_.group->setTitle(QString::fromLatin1(upper.caption));
    session::TopBarTable* upperTable = upper.midSpan ? &tables.midSpan : &tables.leftSupport;
    Fill(upper_, upperTable, tables.leftSupport.count > 0 || tables.midSpan.count > 0);
    Fill(lower_, &tables.rightSupport, tables.rightSupport.count > 0);
    connect(next_, &QPushButton::clicked, this, &CPossibleTopBarChoicesDlg::OnNext);
    // The focus goes to the first list that has rows.
    if (lower_.table != nullptr) lower_.list->setFocus();
    if (upper_.table != nullptr) upper_.list->setFocus();
}

CPossibleTopBarChoicesDlg::Side CPossibleTopBarChoicesDlg::MakeSide(const QString& title,
                                                                   const std::vector<session::StageColumn>& columns) {
    Side side;
    side.group = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(side.group);
    layout->addWidget(BoldLabel(QStringLiteral("Select a Bar Size:"), side.group));
    side.list = new StageList(side.group);
    side.list->SetColumns(columns);
    layout->addWidget(side.list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Recommended Bar Size:"), side.group));
    side.recommended = new QLabel(side.group);
    row->addWidget(side.recommended);
    row->addStretch(1);
    layout->addLayout(row);
    return side;
}

void CPossibleTopBarChoicesDlg::Fill(Side& side, session::TopBarTable* table, bool enabled) {
    side.list->setEnabled(enabled);
    if (!enabled) {
        side.recommended->setText(QStringLiteral("N/A"));
        return;
    }
    side.table = table;
    const int count = std::clamp(table->count, 0, static_cast<int>(table->rows.size()));
    for (int i = 0; i < count; ++i) side.list->AddRow(session::TopBarCells(table->rows[static_cast<std::size_t>(i)]));
    side.recommended->setText(RecommendedText(session::RecommendedBarSize(*table)));
    side.list->SelectRow(table->recommended);
}

void CPossibleTopBarChoicesDlg::OnNext() {
    // Every list that shows rows needs a choice; each missing one is said.
    bool complete = true;
    for (Side* side : {&upper_, &lower_}) {
        if (side->table == nullptr) continue;
        const int row = side->list->SelectedRow();
        if (row >= 0) {
            side->table->chosen = row;
            continue;
        }
        complete = false;
        const std::string_view message = side == &lower_                           ? session::kChooseRightTopBarMessage
                                         : side->table == &tables_.leftSupport ? session::kChooseLeftTopBarMessage
                                                                               : session::kChooseMidSpanTopBarMessage;
        prompter_.Message(Q(message));
    }
    if (complete) End(session::DialogResult::Next);
}

}  // namespace kelvara::dialogs
