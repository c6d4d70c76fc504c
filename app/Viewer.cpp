#include "Viewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kelvara::app {

bool QtViewer::Open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QString OpenHelp(Viewer& viewer, const QString& path) {
    if (!QFileInfo(path).isFile()) return QStringLiteral("The Kelvara help file was not found.");
    if (viewer.Open(path)) return {};
    return QStringLiteral(
        "There is no application associated with the .pdf extension.\n"
        "Make sure Adobe Reader is installed.\n"
        "A PDF reader can be installed from your system's software centre or package manager.");
}

}  // namespace kelvara::app
