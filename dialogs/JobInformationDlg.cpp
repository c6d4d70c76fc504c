#include "JobInformationDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogSupport.h"
#include "app/Prompter.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

using namespace checks;

CJobInformationDlg::CJobInformationDlg(JobInfoRecord& job, app::Prompter& prompter, QWidget* parent)
    : QDialog(parent), job_(job), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Job Information"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const JobInfoFields texts = JobInfoFieldsFrom(job);
    const QString labels[] = {QStringLiteral("&Job ID:"), QStringLiteral("&Beam ID:"),
                              QStringLiteral("Beam &Description:"), QStringLiteral("Desi&gned by:")};
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* edit = new QLineEdit(app::ToQString(texts[i]), this);
        Number(edit, kJobInfoControls[i]);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 32);
        AddRow(grid, static_cast<int>(i), labels[i], edit);
        if (previous != nullptr) setTabOrder(previous, edit);
        previous = edit;
    }
    auto* buttons = OkCancel(this);
    top->addWidget(buttons);
    setTabOrder(previous, buttons);
    Control(this, kJobIdEdit)->setFocus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CJobInformationDlg::accept() {
    JobInfoFields texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FieldTextOf(this, kJobInfoControls[i]);
    const auto result = CheckJobInfo(texts);
    if (const DialogFailure* failure = FailureOf(result)) {
        ShowFailure(prompter_, this, *failure);
        return;
    }
    StoreJobInfo(std::get<JobInfoValues>(result), job_);
    QDialog::accept();
}

}  // namespace kelvara::dialogs
