// CDeflectionCheckDlg: for which load cases the deflections are checked.
// Dead load is always checked; its row is shown and cannot be changed.
#pragma once

#include <QDialog>

#include "checks/DeflectionCheckMarks.h"

class QRadioButton;

namespace kelvara::dialogs {

class CDeflectionCheckDlg final : public QDialog {
    Q_OBJECT

public:
    // Opens 22 pixels right of and below its parent.
    CDeflectionCheckDlg(BeamRecord& beam, QWidget* parent = nullptr);

    void accept() override;
    // After OK: whether any mark changed.
    bool Changed() const { return changed_; }

private:
    BeamRecord& beam_;
    checks::DeflectionCheckRows rows_{};
    bool changed_ = false;
};

}  // namespace kelvara::dialogs
