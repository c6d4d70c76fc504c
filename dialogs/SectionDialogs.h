// The section dialogs of a design run: CBeamDesignDlg for the section at
// mid-span and the haunches at the supports, CCantileverDesignDlg for the
// sections at the cantilever tips. They edit the section fields of the
// DesignRecord and the section state, and store them only when every field
// passes its check on Next.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <map>
#include <vector>

#include "StageDialog.h"
#include "checks/SectionChecks.h"
#include "model/ProjectData.h"

class QGridLayout;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

// Shows a check's failure: the message in its box, the focus on the field
// with its text selected; the dialog stays open with what was typed.
void ShowFailure(app::Prompter& prompter, const checks::DialogFailure& failure,
                 const std::map<int, QLineEdit*>& fields);

class CBeamDesignDlg final : public StageDialog {
    Q_OBJECT

public:
    CBeamDesignDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent = nullptr);

    // The edit of a control id (checks::BeamSectionControl), for tests.
    QLineEdit* Field(int control) const { return fields_.at(control); }
    QRadioButton* RectangularButton() const { return rectangular_; }
    QRadioButton* TeeButton() const { return tee_; }
    QCheckBox* LeftHaunchBox() const { return leftHaunch_; }
    QCheckBox* RightHaunchBox() const { return rightHaunch_; }
    QPushButton* NextButton() const { return next_; }

    // The fields as typed, for the check.
    checks::BeamSectionFields Fields() const;

private:
    struct Haunch {
        QCheckBox* box = nullptr;
        std::vector<QWidget*> controls;  // labels, edits and units enabled with the box
        QLineEdit* width = nullptr;
    };
    void SetType(bool rectangular);
    void SetHaunch(Haunch& haunch, bool present, bool filling);
    void OnNext();
    QLineEdit* AddField(QGridLayout* grid, int row, int column, const QString& label, int control, const QString& unit,
                        std::vector<QWidget*>* group);

    ProjectData& project_;
    app::Prompter& prompter_;
    checks::StoredValues stored_;
    std::map<int, QLineEdit*> fields_;
    QRadioButton* rectangular_ = nullptr;
    QRadioButton* tee_ = nullptr;
    std::vector<QWidget*> teeControls_;
    // What a tee's flange height and bottom width read while the section is
    // rectangular: the disabled edits then show what a rectangle stores.
    QString teeFlange_, teeBottom_;
    QCheckBox* leftHaunch_ = nullptr;
    QCheckBox* rightHaunch_ = nullptr;
    Haunch left_, right_;
};

class CCantileverDesignDlg final : public StageDialog {
    Q_OBJECT

public:
    CCantileverDesignDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* Field(int control) const { return fields_.at(control); }
    QGroupBox* LeftGroup() const { return leftGroup_; }
    QGroupBox* RightGroup() const { return rightGroup_; }
    checks::CantileverSectionFields Fields() const;

private:
    void OnNext();

    ProjectData& project_;
    app::Prompter& prompter_;
    checks::StoredValues stored_;
    std::map<int, QLineEdit*> fields_;
    QGroupBox* leftGroup_ = nullptr;
    QGroupBox* rightGroup_ = nullptr;
};

}  // namespace kelvara::dialogs
