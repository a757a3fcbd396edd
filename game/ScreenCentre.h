#pragma once
class QWidget;

// Places a top-level window in the middle of the whole screen (not just the part a taskbar
// leaves free) by its outer size, frame included: Left first, then Top, each from halves
// kept as real numbers in twips. Windows call it from their Load, before they are shown.
// The frame counts as far as the platform knows it, which it can only once the window's
// native window exists.
void centreOnScreen(QWidget& window);
