#include "game/ScreenCentre.h"

#include "game/NativeWindow.h"
#include "game/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    // Once a window has been on the screen Qt knows its frame, and move() places the frame.
    // Before that, move() places the client area, and the frame is what the window manager
    // says it will put around it.
    QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                   window.geometry().top() - window.frameGeometry().top(),
                   window.frameGeometry().right() - window.geometry().right(),
                   window.frameGeometry().bottom() - window.geometry().bottom());
    QPoint clientOffset;
    if (frame.isNull()) {
        frame = nativewindow::expectedFrame(window);
        clientOffset = QPoint(frame.left(), frame.top());
    }
    const QSize outer = window.size().grownBy(frame);
    window.move(whole.left() + twips::centred(whole.width(), outer.width()) + clientOffset.x(), window.y());
    window.move(window.x(), whole.top() + twips::centred(whole.height(), outer.height()) + clientOffset.y());
}
