#include "DialogSupport.h"

#include <QDialog>
#include <QDialogButtonBox>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/Prompter.h"
#include "app/QtText.h"

namespace kelvara::dialogs {

void Number(QWidget* control, int id) { control->setObjectName(QString::number(id)); }

QWidget* Control(const QWidget* dialog, int id) { return dialog->findChild<QWidget*>(QString::number(id)); }

QLineEdit* Edit(const QWidget* dialog, int id) { return qobject_cast<QLineEdit*>(Control(dialog, id)); }

QString TextOf(const QWidget* dialog, int id) {
    const QLineEdit* edit = Edit(dialog, id);
    return edit != nullptr ? edit->text() : QString();
}

std::u16string FieldTextOf(const QWidget* dialog, int id) { return app::ToU16(TextOf(dialog, id)); }

void ShowFailure(app::Prompter& prompter, const QWidget* dialog, const checks::DialogFailure& failure) {
    if (!failure.message.empty()) {
        const QString text = app::ToQString(failure.message);
        if (failure.outOfRange) prompter.OutOfRange(text);
        else prompter.Message(text, app::Prompter::Icon::Warning);
    }
    app::FocusAndSelect(Control(dialog, failure.focusControl));
}

QDialogButtonBox* OkCancel(QDialog* dialog, Qt::Orientation orientation) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, orientation, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field, const QString& unit) {
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (unit.isNull()) return nullptr;
    auto* unitLabel = new QLabel(unit);
    unitLabel->setMinimumWidth(unitLabel->fontMetrics().horizontalAdvance(QStringLiteral("Lb/Ft^3")));
    grid->addWidget(unitLabel, row, 2);
    return unitLabel;
}

QLineEdit* NumberEdit(QWidget* parent, int id, const std::u16string& text) {
    auto* edit = new QLineEdit(app::ToQString(text), parent);
    Number(edit, id);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

}  // namespace kelvara::dialogs
