// What the input dialogs share: controls found by their number, unit labels,
// and the failure of a check shown as every dialog shows it.
#pragma once

#include <QDialog>
#include <QString>

#include "checks/FieldChecks.h"

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QGridLayout;

namespace kelvara::app {
class Prompter;
}

namespace kelvara::dialogs {

// Every control that a check can name carries its number as object name.
void Number(QWidget* control, int id);
QWidget* Control(const QWidget* dialog, int id);
QLineEdit* Edit(const QWidget* dialog, int id);
QString TextOf(const QWidget* dialog, int id);
std::u16string FieldTextOf(const QWidget* dialog, int id);

// Shows the message (in a box captioned "Out of Range" for a range failure;
// none for an empty message, after a question answered No), then puts the
// focus on the control named with its text selected.
void ShowFailure(app::Prompter& prompter, const QWidget* dialog, const checks::DialogFailure& failure);

// A row of a form grid: the label (its mnemonic focusing the field), the
// field and, when given, its unit label. Returns the unit label or null.
QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field, const QString& unit = QString());

// OK and Cancel, accepting and rejecting the dialog.
QDialogButtonBox* OkCancel(QDialog* dialog, Qt::Orientation orientation = Qt::Horizontal);

// A line edit numbered `id`, wide enough for the numbers the dialogs show.
QLineEdit* NumberEdit(QWidget* parent, int id, const std::u16string& text);

}  // namespace kelvara::dialogs
