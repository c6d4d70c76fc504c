#include "ListDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "DialogSupport.h"
#include "app/PlaceBeside.h"
#include "app/Prompter.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

CListDialog::CListDialog(app::Prompter& prompter, const std::vector<Column>& columns, const ButtonTexts& texts,
                         QWidget* parent)
    : QDialog(parent), prompter_(prompter), columns_(columns) {
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setItemsExpandable(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionsMovable(false);
    QStringList titles;
    for (const Column& column : columns_) titles << column.title;
    list_->setHeaderLabels(titles);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });

    new_ = new QPushButton(texts.newText, this);
    edit_ = new QPushButton(texts.editText, this);
    copy_ = new QPushButton(texts.copyText, this);
    delete_ = new QPushButton(texts.deleteText, this);
    for (QPushButton* button : {new_, edit_, copy_, delete_}) button->setAutoDefault(false);
    connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(copy_, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });

    QDialogButtonBox* box = OkCancel(this, Qt::Vertical);

    top_ = new QVBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(top_);
    left->addWidget(list_, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addSpacing(12);
    buttons_ = new QVBoxLayout;
    for (QPushButton* button : {new_, edit_, copy_, delete_}) buttons_->addWidget(button);
    right->addLayout(buttons_);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Tab from the list to the buttons in their visual order.
    setTabOrder(list_, box->button(QDialogButtonBox::Ok));
    setTabOrder(box->button(QDialogButtonBox::Ok), box->button(QDialogButtonBox::Cancel));
    setTabOrder(box->button(QDialogButtonBox::Cancel), new_);
    setTabOrder(new_, edit_);
    setTabOrder(edit_, copy_);
    setTabOrder(copy_, delete_);
}

QPushButton* CListDialog::AddButton(const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    QWidget* last = buttons_->itemAt(buttons_->count() - 1)->widget();
    buttons_->addWidget(button);
    if (last != nullptr) setTabOrder(last, button);
    return button;
}

int CListDialog::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return -1;
    return list_->indexOfTopLevelItem(selected.front());
}

int CListDialog::RowCount() const { return list_->topLevelItemCount(); }

void CListDialog::SetRows(const std::vector<QStringList>& rows) {
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const QStringList& row : rows) items.append(new QTreeWidgetItem(row));
    list_->addTopLevelItems(items);
}

void CListDialog::SelectRow(int row) {
    const int count = RowCount();
    if (count == 0) return;
    if (row < 0) row = 0;
    if (row >= count) row = count - 1;
    QTreeWidgetItem* item = list_->topLevelItem(row);
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
    list_->setFocus();
}

void CListDialog::EnableRowButtons(bool copyAllowed) {
    const bool rows = RowCount() > 0;
    edit_->setEnabled(rows);
    delete_->setEnabled(rows);
    copy_->setEnabled(rows && copyAllowed);
}

bool CListDialog::ConfirmDelete(const QString& question) {
    if (prompter_.YesNo(question) == app::Prompter::Answer::Yes) return true;
    SelectRow(SelectedRow());
    return false;
}

void CListDialog::Tell(const std::u16string& message) const {
    prompter_.Message(app::ToQString(message), app::Prompter::Icon::Warning);
}

void CListDialog::PlaceChild(QWidget* child) const { app::PlaceBeside(child, this); }

void CListDialog::PlaceChildBesideList(QWidget* child) const {
    if (child == nullptr) return;
    child->move(list_->mapToGlobal(QPoint(0, 0)) + QPoint(app::kBesideOffset, app::kBesideOffset));
}

bool CListDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
    }
    if (watched == list_->viewport() && event->type() == QEvent::Resize) FitColumns();
    return QDialog::eventFilter(watched, event);
}

void CListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitColumns();
}

void CListDialog::FitColumns() {
    const int width = list_->viewport()->width();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        list_->header()->resizeSection(static_cast<int>(i),
                                       static_cast<int>(std::lround(columns_[i].fraction * width)));
    }
}

}  // namespace kelvara::dialogs
