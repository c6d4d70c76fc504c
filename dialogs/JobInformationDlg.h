// CJobInformationDlg: the four texts that name the job and the beam in the
// report header and the project file. All four are checked before any is
// stored.
#pragma once

#include <QDialog>

#include "checks/JobInfoCheck.h"

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CJobInformationDlg final : public QDialog {
    Q_OBJECT

public:
    CJobInformationDlg(JobInfoRecord& job, app::Prompter& prompter, QWidget* parent = nullptr);

    void accept() override;

private:
    JobInfoRecord& job_;
    app::Prompter& prompter_;
};

}  // namespace kelvara::dialogs
