// CReinforcingBarDataBaseDlg: the bars of the rebar data file, kept in size
// order, added, edited, copied and deleted through CNewModReinforcingBarDlg
// and CCopyReinforcingBarDlg; Reset reloads the factory list. OK writes the
// file (a failed write is told and the editor stays open with its bars);
// Cancel writes nothing. The file is shared by every project, so neither
// changes the project.
#pragma once

#include <QDialog>
#include <filesystem>

#include "ListDialog.h"
#include "checks/RebarList.h"

class QLabel;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CReinforcingBarDataBaseDlg final : public CListDialog {
    Q_OBJECT

public:
    // `rebarFile`: the data folder's Rebar.dat, read on opening and written
    // on OK. `factoryFile`: the program folder's DefaultRebar.dat, for Reset.
    CReinforcingBarDataBaseDlg(std::filesystem::path rebarFile, std::filesystem::path factoryFile,
                               app::Prompter& prompter, QWidget* parent = nullptr);

    const checks::RebarList& Bars() const { return list_; }
    QPushButton* ResetButton() const { return reset_; }
    void accept() override;

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnCopy() override;
    void OnDelete() override;

private:
    void Load(const std::filesystem::path& file);
    void OnReset();
    void ShowRows(int select);

    std::filesystem::path rebarFile_;
    std::filesystem::path factoryFile_;
    checks::RebarList list_;
    QPushButton* reset_ = nullptr;
};

// New (row -1) or Modify of the bar at `row`. On OK the list holds the bar
// in size order and SelectedRow() names its row.
class CNewModReinforcingBarDlg final : public QDialog {
    Q_OBJECT

public:
    CNewModReinforcingBarDlg(checks::RebarList& list, int row, app::Prompter& prompter, QWidget* parent = nullptr);

    int SelectedRow() const { return selected_; }
    void accept() override;

private:
    checks::RebarList& list_;
    int row_;
    int selected_ = -1;
    app::Prompter& prompter_;
    checks::StoredValues stored_;
};

// A copy of the bar at `row` under another size, proposed as the first size
// missing from the list's run 1, 2, 3...
class CCopyReinforcingBarDlg final : public QDialog {
    Q_OBJECT

public:
    CCopyReinforcingBarDlg(checks::RebarList& list, int row, app::Prompter& prompter, QWidget* parent = nullptr);

    int SelectedRow() const { return selected_; }
    void accept() override;

private:
    checks::RebarList& list_;
    int row_;
    int selected_ = -1;
    app::Prompter& prompter_;
};

}  // namespace kelvara::dialogs
