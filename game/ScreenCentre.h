#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Places a top-level window in the middle of the whole screen (not just the part a taskbar
// leaves free) by its outer size, frame included: Left first, then Top, each from halves
// kept as real numbers in twips. Windows call it from their Load, before they are shown.
// Before the window is first mapped its frame is what the window manager says it will be,
// which it can say only once the window's native window exists; a window placed so must
// be shown through nativewindow::Mapping.
void centreOnScreen(QWidget& window);

// Where the client area of that size goes so that, with the frame around it, the window is
// centred on the screen rectangle.
QPoint centredClientPos(const QRect& screen, QSize client, const QMargins& frame);
