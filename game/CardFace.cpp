#include "game/CardFace.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const char* const kNames[kSlots] = {
    "Ace of Spades", "Two of Spades", "Three of Spades", "Four of Spades", "Five of Spades",
    "Six of Spades", "Seven of Spades", "Eight of Spades", "Nine of Spades", "Ten of Spades",
    "Jack of Spades", "Queen of Spades", "King of Spades",
    "Ace of Clubs", "Two of Clubs", "Three of Clubs", "Four of Clubs", "Five of Clubs",
    "Six of Clubs", "Seven of Clubs", "Eight of Clubs", "Nine of Clubs", "Ten of Clubs",
    "Jack of Clubs", "Queen of Clubs", "King of Clubs",
    "Ace of Diamonds", "Two of Diamonds", "Three of Diamonds", "Four of Diamonds", "Five of Diamonds",
    "Six of Diamonds", "Seven of Diamonds", "Eight of Diamonds", "Nine of Diamonds", "Ten of Diamonds",
    "Jack of Diamonds", "Queen of Diamonds", "King of Diamonds",
    "Ace of Hearts", "Two of Hearts", "Three of Hearts", "Four of Hearts", "Five of Hearts",
    "Six of Hearts", "Seven of Hearts", "Eight of Hearts", "Nine of Hearts", "Ten of Hearts",
    "Jack of Hearts", "Queen of Hearts", "King of Hearts",
};
} // namespace

const char* cardName(Integer card)
{
    return kNames[card];
}

void paintCardFace(QPainter& p, const QRectF& rect, Integer card)
{
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = rect.width() * 0.08;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radius, radius);
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const bool red = card / 13 >= 2;
    p.setPen(red ? QColor(200, 0, 0) : Qt::black);
    p.drawText(r.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(ranks[card % 13]));
}
