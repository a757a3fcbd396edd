#pragma once
#include "game/Types.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

// The faces' ink, gold and border; the program's icons paint with the same colours.
namespace cardcolours {
inline const QColor kRed(0xC8, 0x10, 0x2E);
inline const QColor kBlack(0x14, 0x14, 0x18);
inline const QColor kBorder(0x3A, 0x3A, 0x40);
inline const QColor kGold(0xE0, 0xA8, 0x2E);
} // namespace cardcolours

// Draws the face of card index `card` (0..51) filling `rect`, at whatever size it is given.
void paintCardFace(QPainter& painter, const QRectF& rect, Integer card);

// "Ace of Spades" ... "King of Hearts".
const char* cardName(Integer card);

// The outline of suit `suit` (0 Spades, 1 Clubs, 2 Diamonds, 3 Hearts), point up, in a unit box
// centred on the origin; the program's icons use the same shapes as the cards.
const QPainterPath& suitShape(Integer suit);
