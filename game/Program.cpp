#include "game/Program.h"

#include "info_windows/frmSplash.h"
#include "resources/appinfo.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

namespace {

std::function<void()>& endHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void preferX11OnWayland(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland")
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void setApplicationMetadata()
{
    // The icons live in the static library; its resources must be pulled in by hand.
    Q_INIT_RESOURCE(resources);
    QCoreApplication::setOrganizationName(QString::fromUtf8(appinfo::companyName));
    QCoreApplication::setApplicationName(QStringLiteral("tarnquill"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(appinfo::version));
    QGuiApplication::setWindowIcon(programIcon());
}

void startProgram()
{
    frmSplash::start();
}

void setEndProgramHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

void endProgram()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    // Every window goes with the game window: the splash, the rules, the quit dialog and
    // the hidden card pictures. None of them is asked anything on the way out.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->hide();
        w->deleteLater();
    }
    QCoreApplication::exit(0);
}

QIcon programIcon()
{
    QIcon icon;
    for (int px : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/tarnquill-%1.png").arg(px), QSize(px, px));
    return icon;
}
