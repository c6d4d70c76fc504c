// CLoadCombinationOptionsDlg: the load combinations as formulas, added,
// edited, copied and deleted through CNewModLoadFactorsDlg; OK writes them
// to the beam's loadFactor table, Cancel leaves the table as it was.
#pragma once

#include <QDialog>

#include "ListDialog.h"
#include "checks/LoadCombinations.h"

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CLoadCombinationOptionsDlg final : public CListDialog {
    Q_OBJECT

public:
    CLoadCombinationOptionsDlg(BeamRecord& beam, app::Prompter& prompter, QWidget* parent = nullptr);

    const checks::CombinationList& Combinations() const { return list_; }
    void accept() override;

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnCopy() override;
    void OnDelete() override;

private:
    void ShowRows(int select);

    BeamRecord& beam_;
    checks::CombinationList list_;
};

// New (row -1) or Modify of the list's record at `row`. On OK the list holds
// the record and SelectedRow() names its row.
class CNewModLoadFactorsDlg final : public QDialog {
    Q_OBJECT

public:
    CNewModLoadFactorsDlg(checks::CombinationList& list, int row, app::Prompter& prompter, QWidget* parent = nullptr);

    int SelectedRow() const { return selected_; }
    void accept() override;

private:
    checks::CombinationList& list_;
    int row_;
    int selected_ = -1;
    bool deadLoad_ = false;
    app::Prompter& prompter_;
    checks::StoredValues stored_;
};

}  // namespace kelvara::dialogs
