// The bar choice dialogs of a design run: the engine's candidate layouts
// for the bottom bars at mid-span and for the top bars at the supports; the
// engineer's choice is written into the tables' chosen rows.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include "StageDialog.h"
#include "model/ProjectData.h"

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CPossibleBottomBarChoicesDlg final : public StageDialog {
    Q_OBJECT

public:
    CPossibleBottomBarChoicesDlg(const ProjectData& project, session::BottomBarTable& table,
                                 app::Prompter& prompter, QWidget* parent = nullptr);
    StageList* List() const { return list_; }
    QLabel* Recommended() const { return recommended_; }
    QLabel* Prompt() const { return prompt_; }

private:
    void OnNext();

    session::BottomBarTable& table_;
    app::Prompter& prompter_;
    StageList* list_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* recommended_ = nullptr;
};

class CPossibleTopBarChoicesDlg final : public StageDialog {
    Q_OBJECT

public:
    CPossibleTopBarChoicesDlg(const ProjectData& project, session::TopBarTables& tables, app::Prompter& prompter,
                              QWidget* parent = nullptr);
    StageList* UpperList() const { return upper_.list; }
    StageList* LowerList() const { return lower_.list; }
    QGroupBox* UpperGroup() const { return upper_.group; }
    QLabel* UpperRecommended() const { return upper_.recommended; }
    QLabel* LowerRecommended() const { return lower_.recommended; }

private:
    struct Side {
        QGroupBox* group = nullptr;
        StageList* list = nullptr;
        QLabel* recommended = nullptr;
        session::TopBarTable* table = nullptr;  // the table the list shows, or null
    };
    Side MakeSide(const QString& title, const std::vector<session::StageColumn>& columns);
    void Fill(Side& side, session::TopBarTable* table, bool enabled);
    void OnNext();

    session::TopBarTables& tables_;
    app::Prompter& prompter_;
    Side upper_, lower_;
};

}  // namespace kelvara::dialogs
