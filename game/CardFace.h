#pragma once
#include "game/Types.h"

#include <QRectF>

class QPainter;
class QPainterPath;

// Draws the face of card index `card` (0..51) filling `rect`, at whatever size it is given.
void paintCardFace(QPainter& painter, const QRectF& rect, Integer card);

// "Ace of Spades" ... "King of Hearts".
const char* cardName(Integer card);

// The outline of suit `suit` (0 Spades, 1 Clubs, 2 Diamonds, 3 Hearts), point up, in a unit box
// centred on the origin; the program's icons use the same shapes as the cards.
const QPainterPath& suitShape(Integer suit);
