// The five load editors and the copy dialog the loads manager opens. Each
// editor binds its fields to the one load check (checks/LoadChecks.h) and,
// only when the check has passed, stores the load through the manager, which
// writes LoadList and the BeamRecord arrays together.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "checks/LoadChecks.h"
#include "checks/LoadsManager.h"

class QLineEdit;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

// The control numbers of the editors' fields besides the value fields.
inline constexpr int kLoadDescriptionEdit = 100;
inline constexpr int kLoadCaseList = 101;

// What the five editors share: the load case and span of the manager (shown,
// not edited), the ID, the description and the value fields of the type with
// their unit labels.
class CLoadEditorDlg : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Modify };

    // The manager's row that holds the stored load (after OK), or -1.
    int StoredRow() const { return storedRow_; }

    void accept() override;

protected:
    // Modify edits the load of `row`; New starts from the manager's new load.
    CLoadEditorDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter, QWidget* parent);

private:
    checks::LoadsManager& manager_;
    app::Prompter& prompter_;
    Mode mode_;
    int row_;
    int storedRow_ = -1;
    checks::LoadFields opened_;
    std::vector<int> valueControls_;
    QLineEdit* description_ = nullptr;
};

class CNewModEndMomentsDlg final : public CLoadEditorDlg {
public:
    CNewModEndMomentsDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter,
                         QWidget* parent = nullptr);
};
class CNewModConcentratedLoadDlg final : public CLoadEditorDlg {
public:
    CNewModConcentratedLoadDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter,
                               QWidget* parent = nullptr);
};
class CNewModUniformLoadDlg final : public CLoadEditorDlg {
public:
    CNewModUniformLoadDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter,
                          QWidget* parent = nullptr);
};
class CNewModLinearLoadDlg final : public CLoadEditorDlg {
public:
    CNewModLinearLoadDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter,
                         QWidget* parent = nullptr);
};
class CNewModTriangularLoadDlg final : public CLoadEditorDlg {
public:
    CNewModTriangularLoadDlg(checks::LoadsManager& manager, Mode mode, int row, app::Prompter& prompter,
                             QWidget* parent = nullptr);
};

// The editor of the manager's load type.
std::unique_ptr<CLoadEditorDlg> MakeLoadEditor(checks::LoadsManager& manager, CLoadEditorDlg::Mode mode, int row,
                                               app::Prompter& prompter, QWidget* parent);

// "Copy Load": the selected load's ID and description, the copy's ID and an
// editable description, unique in the load case and span.
class CCopyLoadDlg final : public QDialog {
    Q_OBJECT

public:
    CCopyLoadDlg(checks::LoadsManager& manager, int row, app::Prompter& prompter, QWidget* parent = nullptr);

    int StoredRow() const { return storedRow_; }
    void accept() override;

private:
    checks::LoadsManager& manager_;
    app::Prompter& prompter_;
    int row_;
    int storedRow_ = -1;
    QLineEdit* description_ = nullptr;
};

}  // namespace kelvara::dialogs
