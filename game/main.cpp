#include "game/Program.h"

#include <QApplication>
#include <cstring>

namespace {

// Wayland lets no program place its own windows, and the game centres each of its windows
// itself, so on a Wayland session it runs through X11 (XWayland) unless the player chose a
// platform. Without XWayland it falls back to Wayland.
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

} // namespace

int main(int argc, char* argv[])
{
    preferX11OnWayland(argc, argv);
    QApplication app(argc, argv);
    // The game window's Unload ends the program, even with the splash or rules still open.
    QApplication::setQuitOnLastWindowClosed(false);
    setApplicationMetadata();
    startProgram();
    return QApplication::exec();
}
