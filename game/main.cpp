#include "game/Program.h"

#include <QApplication>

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
