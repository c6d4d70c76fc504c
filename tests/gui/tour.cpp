// The screenshot tour: shows every window of the desktop program with a
// sample project and saves each as a PNG named for what it shows, for an
// engineer to look at.   kelvara_tour OUTDIR   (under a real X server)
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "AppTesting.h"
#include "app/AboutDlg.h"
#include "app/QtText.h"
#include "app/Commands.h"
#include "app/SplashWindow.h"

using namespace kelvara::app;

namespace {

bool Save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    window.raise();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QScreen* screen = window.screen();
    const QPixmap shot = screen != nullptr ? screen->grabWindow(window.winId()) : window.grab();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!shot.save(path)) {
        std::fprintf(stderr, "kelvara_tour: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString out = args.size() > 1 ? args.at(1) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    testing::ProgramUnderTest t;
    t.frame->Document().StartUp(kelvara::app::ToPath(t.Example(QStringLiteral("tee-haunches-cantilever.kvr"))));
    bool ok = Save(*t.frame, out, QStringLiteral("main-window"));
    t.frame->Trigger(command::kLoadsView);
    ok = Save(*t.frame, out, QStringLiteral("main-window-loads")) && ok;
    t.frame->Trigger(command::kGeometryView);

    CAboutDlg about(t.frame.get());
    ok = Save(about, out, QStringLiteral("about")) && ok;
    about.hide();

    CSplashWindow::ShowOver(t.frame.get());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CSplashWindow*>(w) != nullptr) ok = Save(*w, out, QStringLiteral("splash")) && ok;
    return ok ? 0 : 1;
}
