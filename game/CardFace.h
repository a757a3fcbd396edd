#pragma once
#include "game/Types.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <memory>
#include <vector>

class QPainterPath;

// The faces' ink, gold and border; the program's icons paint with the same colours.
namespace cardcolours {
inline const QColor kRed(0xC8, 0x10, 0x2E);
inline const QColor kBlack(0x14, 0x14, 0x18);
inline const QColor kBorder(0x3A, 0x3A, 0x40);
inline const QColor kGold(0xE0, 0xA8, 0x2E);
} // namespace cardcolours

// Where the parts of a face stand on a card of a given size, in logical pixels from the
// card's top left corner. Each rectangle holds the ink of its part; the layout keeps them
// apart at every size a cell can take, so pips never touch one another or an index.
struct FaceLayout {
    QRectF card;
    qreal border = 0;            // width of the face's outline, drawn inside `card`
    std::array<QRectF, 2> rank;  // the corner index's rank: top left, then bottom right (turned)
    std::array<QRectF, 2> suit;  // the suit sign under it, in the same order
    std::vector<QRectF> pips;    // every pip (the Ace has one large pip)
    QRectF panel;                // the court cards' picture panel, frame included; else empty
};

// The layout of card index `card` (0..51) on a card of `size`. A card too small to carry
// anything but its blank face has no parts.
FaceLayout faceLayout(QSizeF size, Integer card);

// Renders the faces of one size and pixel ratio. The blank card, each pip and each index
// character are drawn once, on first use, and then stamped onto every face that shows them.
// face() may run on several threads at once, from the first face drawn.
class FaceStamps {
public:
    // With an opaque `background` the faces are opaque too, that colour in their corners.
    FaceStamps(QSizeF size, qreal dpr, QColor background = Qt::transparent);
    ~FaceStamps();
    FaceStamps(const FaceStamps&) = delete;
    FaceStamps& operator=(const FaceStamps&) = delete;

    QSizeF size() const;
    qreal devicePixelRatio() const;
    // The face of `card`, size() * dpr pixels rounded up, its pixel ratio set.
    QImage face(Integer card) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One face on its own, for tests and tools.
QImage renderCardFace(Integer card, QSizeF size, qreal dpr = 1.0, QColor background = Qt::transparent);

// "Ace of Spades" ... "King of Hearts".
const char* cardName(Integer card);

// The outline of suit `suit` (0 Spades, 1 Clubs, 2 Diamonds, 3 Hearts), point up, in a unit box
// centred on the origin; the program's icons use the same shapes as the cards.
const QPainterPath& suitShape(Integer suit);
