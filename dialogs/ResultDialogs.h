// The read-only dialogs of a design run: the maximum deflections, the
// stirrup spacings (main span, then cantilevers), and the design checks of
// the finished design.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include "StageDialog.h"
#include "calc/DesignChecks.h"
#include "model/ProjectData.h"

namespace kelvara::dialogs {

class CMaximumDeflectionsDlg final : public StageDialog {
    Q_OBJECT

public:
    CMaximumDeflectionsDlg(const ProjectData& project, const session::DeflectionTable& table,
                           QWidget* parent = nullptr);
    StageList* List() const { return list_; }

private:
    StageList* list_ = nullptr;
};

class CPossibleStirrupSpacingsDlg final : public StageDialog {
    Q_OBJECT

public:
    CPossibleStirrupSpacingsDlg(session::StirrupDialogMode mode, const ProjectData& project,
                                const session::StirrupTables& tables, QWidget* parent = nullptr);
    StageList* LeftList() const { return left_.list; }
    StageList* RightList() const { return right_.list; }
    QGroupBox* LeftGroup() const { return left_.group; }
    QGroupBox* RightGroup() const { return right_.group; }
    QLabel* LeftLabel() const { return left_.label; }
    QLabel* RightLabel() const { return right_.label; }
    QPushButton* DefaultButton() const { return next_; }

private:
    struct Side {
        QGroupBox* group = nullptr;
        StageList* list = nullptr;
        QLabel* label = nullptr;
    };
    Side MakeSide(const QString& title, const session::StirrupTables& tables, int table,
                  const std::vector<session::StageColumn>& columns);
    Side left_, right_;
};

// The design checks of the finished design, one row per kind of check with
// its governing case; failing rows are marked. Close only: the run has
// ended, and a changed design needs a new run.
class CDesignChecksDlg final : public QDialog {
    Q_OBJECT

public:
    CDesignChecksDlg(const calc::DesignCheckResults& checks, const UnitsRecord& units, QWidget* parent = nullptr);
    StageList* List() const { return list_; }

private:
    StageList* list_ = nullptr;
};

}  // namespace kelvara::dialogs
