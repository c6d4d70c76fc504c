// CSpanDataDlg: the main span, the condition of each end (a pinned or fixed
// support, or a cantilever) and the support widths. A thin binding of the
// Span Data check: it writes the records only when the check has passed.
#pragma once

#include <QDialog>

#include "checks/SpanDataCheck.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

class CSpanDataDlg final : public QDialog {
    Q_OBJECT

public:
    CSpanDataDlg(ProjectData& project, app::Prompter& prompter, QWidget* parent = nullptr);

    void accept() override;

private:
    struct End {
        QRadioButton* support = nullptr;
        QComboBox* list = nullptr;
        QRadioButton* cantilever = nullptr;
        QLineEdit* length = nullptr;
        int lastChoice = 0;  // the last list choice: 0 Pinned, 1 Fixed
    };
    QWidget* BuildEnd(End& end, const checks::SpanEndFields& fields, bool left);
    void ChooseSupport(End& end, bool support, bool focus);
    checks::SpanEndFields EndFields(const End& end) const;
    void Restore(checks::SpanDataRestore restore);

    ProjectData& project_;
    app::Prompter& prompter_;
    checks::SpanDataFields opened_;
    End left_;
    End right_;
};

}  // namespace kelvara::dialogs
