#pragma once
#include <QMargins>

class QWidget;

// What this program asks of the X11 window manager, in one place. Every call is a no-op
// (or answers "nothing known") on other platforms, the offscreen one included.
namespace nativewindow {

// The window gets no taskbar and no pager entry while staying an ordinary window that
// others can cover. The states go on the native window each time just before it is
// mapped, because a window manager drops them when the window is withdrawn.
void keepOffTaskbar(QWidget& window);
// Whether keepOffTaskbar was asked for this window.
bool keptOffTaskbar(const QWidget& window);

// The frame the window manager will put around `window`, asked before the window is
// mapped; its native window must exist. When the manager answers nothing useful in a short
// while, the last frame it gave another window of this program (the game window's, which
// is asked first). Null margins while there is no native window, without a window manager,
// when it has answered nothing useful yet, or away from X11.
QMargins expectedFrame(QWidget& window);

} // namespace nativewindow
