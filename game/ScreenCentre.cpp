#include "game/ScreenCentre.h"

#include "game/NativeWindow.h"
#include "game/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centredClientPos(const QRect& screen, QSize client, const QMargins& frame)
{
    const QSize outer = client.grownBy(frame);
    return {screen.left() + twips::centred(screen.width(), outer.width()) + frame.left(),
            screen.top() + twips::centred(screen.height(), outer.height()) + frame.top()};
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Once a window has been on the screen Qt knows its frame, and move() places the frame.
    // Before that, move() places the client area, and the frame is what the window manager
    // says it will put around it, or the manager centres the frame itself (planFrame).
    const QRect client = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                   outer.bottom() - client.bottom());
    QPoint moveBy;  // from the client's place to what move() takes
    if (frame.isNull())
        frame = nativewindow::planFrame(window).frame;
    else
        moveBy = outer.topLeft() - client.topLeft();
    const QPoint place = centredClientPos(screen->geometry(), client.size(), frame) + moveBy;
    window.move(place.x(), window.y());
    window.move(window.x(), place.y());
}
