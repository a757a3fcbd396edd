#include "game/ScreenCentre.h"

#include "game/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(whole.left() + twips::centred(whole.width(), outer.width()), window.y());
    window.move(window.x(), whole.top() + twips::centred(whole.height(), outer.height()));
}
