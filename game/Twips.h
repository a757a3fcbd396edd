#pragma once
#include <QRect>
#include <QtMath>

// Layouts are given in twips; at 96 DPI a logical pixel is 15 twips.
namespace twips {

inline constexpr int perPixel = 15;

inline int toPixels(double tw) { return qRound(tw / perPixel); }
inline double fromPixels(double px) { return px * perPixel; }

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// Left or top that centres an outer extent on the screen: both halves kept as real
// numbers in twips, the platform then rounds to whole pixels.
inline int centred(int screenPx, int outerPx)
{
    const double tw = fromPixels(screenPx) / 2.0 - fromPixels(outerPx) / 2.0;
    return toPixels(tw);
}

} // namespace twips
