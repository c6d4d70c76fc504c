#include "PlaceBeside.h"

#include <QWidget>

namespace kelvara::app {

void PlaceBeside(QWidget* dialog, const QWidget* parent) {
    if (dialog == nullptr || parent == nullptr) return;
    dialog->move(parent->frameGeometry().topLeft() + QPoint(kBesideOffset, kBesideOffset));
}

}  // namespace kelvara::app
