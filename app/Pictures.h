// The program's pictures, authored as SVG and drawn at their fixed pixel
// sizes: the geometry sketch (192), the loads sketch (193), the splash (212)
// and the icons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kelvara::app {

inline constexpr QSize kViewPictureSize{792, 555};
inline constexpr QSize kSplashSize{464, 286};

// The picture by its number (192, 193, 212) at its natural size; a null
// pixmap for any other number.
QPixmap Picture(int number);

// A toolbar or window icon by name (":/icons/<name>.svg").
QIcon Icon(const QString& name);

}  // namespace kelvara::app
