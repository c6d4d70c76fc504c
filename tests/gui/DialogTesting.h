// What the dialog tests share: acting on the modal dialog an action opens,
// showing a dialog as the engineer meets it, typing into a numbered field
// and finding the field a refusal put the focus on.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "AppTesting.h"
#include "app/QtText.h"
#include "dialogs/DialogSupport.h"

namespace kelvara::app::testing {

// Runs `act` on the modal dialog that the next action opens, once it is up.
inline void OnModal(std::function<void(QDialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        if (!QTest::qWaitForWindowActive(dialog)) qWarning("the dialog did not become active");
        act(*dialog);
        // A failed comparison returns early: close the dialog so that the
        // action returns and the test reports it.
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

// Shows the dialog and waits until it has the focus, as the engineer meets it.
inline bool Shown(QDialog& dialog) {
    dialog.show();
    return QTest::qWaitForWindowActive(&dialog);
}

// The failed field has the dialog's focus and, when it is a line edit, its
// whole text selected.
inline bool FocusedAndSelected(QDialog& dialog, int control) {
    QWidget* field = dialogs::Control(&dialog, control);
    if (field == nullptr || dialog.focusWidget() != field) return false;
    auto* edit = qobject_cast<QLineEdit*>(field);
    return edit == nullptr || edit->selectedText() == edit->text();
}

inline void Type(QDialog& dialog, int control, const QString& text) {
    dialogs::Edit(&dialog, control)->setText(text);
}

// The program with an example project opened, and the project as it was.
class Opened {
public:
    explicit Opened(const QString& example) {
        t.frame->Document().StartUp(ToPath(t.Example(example)));
        before = t.app->project;
    }
    ProgramUnderTest t;
    ProjectData before;
    ProjectData& Project() { return t.app->project; }
};

}  // namespace kelvara::app::testing
