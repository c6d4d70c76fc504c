// CListDialog: what the three list editors (loads, load combinations, the
// rebar database) share. A full-row list whose columns keep their fractions
// of the list's width, the New, Edit, Copy and Delete buttons with their
// enabling, Edit on a double click, Delete on the Delete key, the question
// before a row goes, the row selected after a change, and child dialogs
// placed beside the list. A derived dialog fills the rows from its own
// typed list and answers the four buttons.
#pragma once

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

class QBoxLayout;
class QDialogButtonBox;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CListDialog : public QDialog {
    Q_OBJECT

public:
    struct Column {
        QString title;
        double fraction = 0.0;  // of the list's width
    };
    // The four buttons' texts, with their mnemonics.
    struct ButtonTexts {
        QString newText = QStringLiteral("&New...");
        QString editText = QStringLiteral("&Edit...");
        QString copyText = QStringLiteral("&Copy...");
        QString deleteText = QStringLiteral("&Delete...");
    };

    QTreeWidget* List() const { return list_; }
    QPushButton* NewButton() const { return new_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* DeleteButton() const { return delete_; }

    // The selected row, or -1.
    int SelectedRow() const;
    int RowCount() const;

protected:
    CListDialog(app::Prompter& prompter, const std::vector<Column>& columns, const ButtonTexts& texts,
                QWidget* parent);

    // Above the list, for filters; beside the four buttons, for more buttons.
    QVBoxLayout* TopArea() const { return top_; }
    QPushButton* AddButton(const QString& text);

    // Replaces every row; selects nothing.
    void SetRows(const std::vector<QStringList>& rows);
    // Selects and focuses a row and scrolls it into view; a row past the end
    // selects the last one; nothing when the list is empty.
    void SelectRow(int row);
    // Edit and Delete follow whether rows exist; Copy too, when the list
    // allows copies at all.
    void EnableRowButtons(bool copyAllowed = true);
    // The question before a row is deleted; true on Yes. On No the selected
    // row keeps the focus.
    bool ConfirmDelete(const QString& question);
    // A child dialog opens 22 pixels right of and below this one, or below
    // the list's top-left corner.
    void PlaceChild(QWidget* child) const;
    void PlaceChildBesideList(QWidget* child) const;

    app::Prompter& Prompts() const { return prompter_; }
    // A refusal of one of the buttons, in a box with the warning icon.
    void Tell(const std::u16string& message) const;

    virtual void OnNew() = 0;
    virtual void OnEdit() = 0;
    virtual void OnCopy() = 0;
    virtual void OnDelete() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitColumns();

    app::Prompter& prompter_;
    std::vector<Column> columns_;
    QTreeWidget* list_ = nullptr;
    QVBoxLayout* top_ = nullptr;
    QBoxLayout* buttons_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace kelvara::dialogs
