// A bare Qt window with the game window's controls and nothing else (BareWindow.h), centred
// on the screen. No game logic, no start-up window. The start-up comparison measures the
// game against it.
#include "BareWindow.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    bare::fill(window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(screen.left() + (screen.width() - outer.width()) / 2,
                screen.top() + (screen.height() - outer.height()) / 2);
    window.show();
    return QApplication::exec();
}
