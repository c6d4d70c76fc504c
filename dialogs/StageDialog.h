// What the dialogs of a design run share: the results they end with (10
// Back, 11 Next, 12 Cancel, 1 OK), the close box and the cancel key ending
// with Cancel, and report-style lists whose columns keep their share of the
// list's width when it is resized.
#pragma once

#include <QDialog>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "session/DesignHost.h"
#include "session/StageTableText.h"

class QLabel;
class QLayout;
class QPushButton;

namespace kelvara::dialogs {

class StageDialog : public QDialog {
    Q_OBJECT

public:
    explicit StageDialog(QWidget* parent);

    // The result of exec() as the design run reads it.
    static session::DialogResult ResultOf(int code);

    // The close box and the cancel key end the run's dialog with Cancel.
    void reject() override;

protected:
    void End(session::DialogResult result) { done(static_cast<int>(result)); }
    // "&Back", "&Next>" (the default) and a hidden "Cancel" in a row at the
    // bottom right.
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLayout* ButtonRow(const QString& backText = QStringLiteral("&Back"),
                       const QString& nextText = QStringLiteral("&Next>"));
};

// A list with full-row selection whose columns are fractions of its width.
class StageList final : public QTreeWidget {
    Q_OBJECT

public:
    explicit StageList(QWidget* parent = nullptr);
    void SetColumns(const std::vector<session::StageColumn>& columns);
    void AddRow(const session::StageRow& cells);
    // Selects, shows and focuses a row when it is one of the list's;
    // otherwise leaves the list without a selection.
    void SelectRow(int row);
    // The selected row, or -1.
    int SelectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
    std::vector<double> widths_;
    std::vector<bool> text_;
};

// A label in a bold font, as the dialogs' prompts are.
QLabel* BoldLabel(const QString& text, QWidget* parent);

}  // namespace kelvara::dialogs
