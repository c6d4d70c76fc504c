// Child dialogs open 22 pixels right of and below their parent. X11 honours
// the position; a Wayland compositor may place the window itself.
#pragma once

class QWidget;

namespace kelvara::app {

inline constexpr int kBesideOffset = 22;

void PlaceBeside(QWidget* dialog, const QWidget* parent);

}  // namespace kelvara::app
