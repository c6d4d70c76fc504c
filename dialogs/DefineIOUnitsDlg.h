// CDefineIOUnitsDlg: the twelve unit fields of the UnitsRecord, seven for
// input and five for results, with the U.S. and metric presets. Nothing is
// stored until OK.
#pragma once

#include <QDialog>
#include <array>

#include "checks/UnitsChoice.h"

class QComboBox;

namespace kelvara::dialogs {

class CDefineIOUnitsDlg final : public QDialog {
    Q_OBJECT

public:
    CDefineIOUnitsDlg(UnitsRecord& units, QWidget* parent = nullptr);

    void accept() override;
    // The preset buttons.
    void SetPreset(checks::UnitsPreset preset);

private:
    checks::UnitsSelection Selection() const;

    UnitsRecord& units_;
    std::array<QComboBox*, checks::kUnitListCount> lists_{};
};

}  // namespace kelvara::dialogs
