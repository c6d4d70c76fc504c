// CKelvaraView: the main window's view. It shows one of two fixed pictures,
// the geometry sketch or the loads sketch, at its natural size in the top
// left corner; nothing is scaled.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace kelvara::app {

class CKelvaraView final : public QWidget {
    Q_OBJECT

public:
    explicit CKelvaraView(QWidget* parent = nullptr);

    // 192 geometry, 193 loads; repaints at once when it changes.
    void ShowPicture(int number);
    int PictureNumber() const { return number_; }

    // Called once, after the first paint (the start-up measurement).
    std::function<void()> onFirstPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_ = 0;
    QPixmap pixmap_;
    bool painted_ = false;
};

}  // namespace kelvara::app
