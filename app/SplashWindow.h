// The splash: the splash picture in a borderless window over the main
// window, closed by a timer after 1.5 s.
#pragma once

#include <QWidget>

namespace kelvara::app {

class CSplashWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowMilliseconds = 1500;
    // Shows the splash centred over `owner`; a second call while one is
    // shown does nothing.
    static void ShowOver(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWindow(QWidget* owner);
};

}  // namespace kelvara::app
