#pragma once
#include "game/Types.h"

#include <QRectF>

class QPainter;

// Draws the face of card index `card` (0..51) filling `rect`, at whatever size it is given.
void paintCardFace(QPainter& painter, const QRectF& rect, Integer card);

// "Ace of Spades" ... "King of Hearts".
const char* cardName(Integer card);
