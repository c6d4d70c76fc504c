// CLoadsManagerDlg: the loads of one type for one load case and span, with
// New, Edit, Copy and Delete. Each change is written to the project at once
// (LoadList and the arrays together); OK keeps the changes, Cancel puts the
// loads back as they were when the manager opened.
#pragma once

#include <functional>

#include "ListDialog.h"
#include "checks/LoadsManager.h"

class QComboBox;

namespace kelvara::dialogs {

class CLoadsManagerDlg final : public CListDialog {
    Q_OBJECT

public:
    // `changed` runs after every change (the project modified, the results
    // no longer valid), whether the manager is then left with OK or Cancel.
    CLoadsManagerDlg(ProjectData& project, int loadType, app::Prompter& prompter, std::function<void()> changed,
                     QWidget* parent = nullptr);

    checks::LoadsManager& Manager() { return manager_; }
    QComboBox* CaseList() const { return cases_; }
    QComboBox* SpanList() const { return spans_; }

    void accept() override;
    void reject() override;

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnCopy() override;
    void OnDelete() override;

private:
    void Choose();
    // Refills the rows, sets the buttons' enabling and selects `row`.
    void Fill(int row);
    bool Refused(const std::u16string& refusal);

    checks::LoadsManager manager_;
    std::function<void()> changed_;
    QComboBox* cases_ = nullptr;
    QComboBox* spans_ = nullptr;
};

}  // namespace kelvara::dialogs
