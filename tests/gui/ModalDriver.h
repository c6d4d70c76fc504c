// Drives the program's real modal dialogs and message boxes as an engineer
// would: a timer on the user-interface thread finds the active modal
// window, checks its title against the next step and acts on it (types,
// clicks). A step that meets a window of another title fails the test and
// closes that window; a run that waits too long for its next window closes
// every modal window, so that a test ends instead of hanging.
//
//     ModalDriver driver;
//     driver.Expect("Beam Design", [](QWidget* w) { ... click Next ... });
//     driver.Expect("Kelvara", ModalDriver::Accept);  // a message box
//     driver.Start();
//     frame.Trigger(...);         // opens the modal windows
//     QVERIFY2(driver.Finished(), qPrintable(driver.Failures()));
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace kelvara::app::testing {

class ModalDriver final : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    explicit ModalDriver(int timeoutMs = 30000) : timeoutMs_(timeoutMs) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    }

    // The next modal window must have this title; `act` ends it, or leaves
    // it open for a later step (a dialog that refused its fields).
    void Expect(const QString& title, Action act) { steps_.push_back({title, std::move(act)}); }

    void Start() {
        clock_.start();
        timer_.start();
    }

    // Stops looking at windows: a later driver's windows are its own.
    void Stop() { timer_.stop(); }

    // Every step was taken and nothing unexpected came.
    bool Finished() const { return steps_.empty() && failures_.isEmpty(); }
    QString Failures() const {
        QStringList all = failures_;
        for (const Step& s : steps_) all << QStringLiteral("never shown: ") + s.title;
        return all.join(QLatin1Char('\n'));
    }
    // The titles of the windows acted on, in order; message texts too.
    const QStringList& Seen() const { return seen_; }

    // A message box's OK, or a dialog's default accept.
    static void Accept(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->defaultButton() != nullptr ? box->defaultButton()->click() : box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->accept();
        }
    }
    // A named button of a dialog (its objectName).
    static Action Click(const char* name) {
        return [name](QWidget* w) {
            if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->click();
        };
    }

private:
    struct Step {
        QString title;
        Action act;
    };

    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_) {
            if (clock_.elapsed() > timeoutMs_) GiveUp();
            return;
        }
        // Wait until the window is on screen: a dialog being built is not
        // acted on.
        if (!modal->isVisible()) return;
        last_ = modal;
        clock_.restart();
        const auto* box = qobject_cast<QMessageBox*>(modal);
        seen_ << modal->windowTitle() + (box != nullptr ? QStringLiteral(": ") + box->text() : QString());
        if (steps_.empty() || steps_.front().title != modal->windowTitle()) {
            failures_ << QStringLiteral("unexpected window \"%1\"%2 (expected %3)")
                             .arg(modal->windowTitle(), box != nullptr ? QStringLiteral(": ") + box->text() : QString(),
                                  steps_.empty() ? QStringLiteral("nothing") : steps_.front().title);
            Close(modal);
            return;
        }
        Action act = std::move(steps_.front().act);
        steps_.pop_front();
        act(modal);
        if (steps_.empty() && failures_.isEmpty()) timer_.setInterval(50);
    }

    static void Close(QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->close();
    }

    void GiveUp() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            failures_ << QStringLiteral("timed out in \"%1\"").arg(modal->windowTitle());
            Close(modal);
            clock_.restart();
        }
    }

    QTimer timer_;
    QElapsedTimer clock_;
    int timeoutMs_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QStringList failures_;
    QStringList seen_;
};

}  // namespace kelvara::app::testing
