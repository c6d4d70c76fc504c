#include "StageDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

namespace kelvara::dialogs {

StageDialog::StageDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
}

session::DialogResult StageDialog::ResultOf(int code) {
    switch (code) {
        case static_cast<int>(session::DialogResult::Ok): return session::DialogResult::Ok;
        case static_cast<int>(session::DialogResult::Back): return session::DialogResult::Back;
        case static_cast<int>(session::DialogResult::Next): return session::DialogResult::Next;
        default: return session::DialogResult::Cancel;
    }
}

void StageDialog::reject() { End(session::DialogResult::Cancel); }

QLayout* StageDialog::ButtonRow(const QString& backText, const QString& nextText) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    back_ = new QPushButton(backText, this);
    next_ = new QPushButton(nextText, this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    back_->setObjectName(QStringLiteral("back"));
    next_->setObjectName(QStringLiteral("next"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    next_->setDefault(true);
    back_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    cancel_->hide();
    connect(back_, &QPushButton::clicked, this, [this] { End(session::DialogResult::Back); });
    connect(cancel_, &QPushButton::clicked, this, [this] { End(session::DialogResult::Cancel); });
    for (QPushButton* b : {back_, next_, cancel_}) row->addWidget(b);
    return row;
}

StageList::StageList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignCenter);
}

void StageList::SetColumns(const std::vector<session::StageColumn>& columns) {
    setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    widths_.clear();
    text_.clear();
    for (const session::StageColumn& c : columns) {
        headings << QString::fromStdString(c.heading);
        widths_.push_back(c.width);
        text_.push_back(c.text);
    }
    setHeaderLabels(headings);
    FitColumns();
}

void StageList::AddRow(const session::StageRow& cells) {
    auto* item = new QTreeWidgetItem(this);
    for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
        const int column = static_cast<int>(i);
        item->setText(column, QString::fromStdString(cells[i]));
        item->setTextAlignment(column, (text_[i] ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
}

void StageList::SelectRow(int row) {
    clearSelection();
    if (row < 0 || row >= topLevelItemCount()) return;
    QTreeWidgetItem* item = topLevelItem(row);
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

int StageList::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.constFirst());
}

void StageList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

void StageList::FitColumns() {
    const int width = viewport()->width();
    for (std::size_t i = 0; i < widths_.size(); ++i)
        setColumnWidth(static_cast<int>(i), static_cast<int>(std::lround(widths_[i] * width)));
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace kelvara::dialogs
