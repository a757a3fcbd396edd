#include "game/CardFace.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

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

enum Suit { Spades, Clubs, Diamonds, Hearts };
enum Rank { Ace = 1, Jack = 11, Queen = 12, King = 13 };

using namespace cardcolours;
const QColor kGoldDark(0x9A, 0x6C, 0x12);
const QColor kSkin(0xF6, 0xD3, 0xAE);
const QColor kPanel(0xFB, 0xF3, 0xDC);
const QColor kOutline(0x2A, 0x22, 0x1C);

bool isRed(int suit) { return suit == Diamonds || suit == Hearts; }

// Suit shapes in a unit box centred on the origin (x and y in -0.5..0.5), point up.
QPainterPath heartShape()
{
    QPainterPath p;
    p.moveTo(0, 0.5);
    p.cubicTo(-0.12, 0.32, -0.5, 0.1, -0.5, -0.18);
    p.cubicTo(-0.5, -0.38, -0.38, -0.5, -0.25, -0.5);
    p.cubicTo(-0.12, -0.5, -0.03, -0.42, 0, -0.3);
    p.cubicTo(0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    p.cubicTo(0.38, -0.5, 0.5, -0.38, 0.5, -0.18);
    p.cubicTo(0.5, 0.1, 0.12, 0.32, 0, 0.5);
    p.closeSubpath();
    return p;
}

QPainterPath stemShape()
{
    QPainterPath p;
    p.moveTo(-0.045, 0.08);
    p.cubicTo(-0.05, 0.3, -0.13, 0.44, -0.25, 0.5);
    p.lineTo(0.25, 0.5);
    p.cubicTo(0.13, 0.44, 0.05, 0.3, 0.045, 0.08);
    p.closeSubpath();
    return p;
}

// Parts overlap; with the winding rule and all parts drawn the same way round they fill as one
// shape, with no seams and without flattening the curves as path set operations would.
QPainterPath joined(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPainterPath& part : parts)
        all.addPath(part);
    return all;
}

// The spade's blade is the heart turned over and a little shortened, to leave room for the stem.
QPainterPath spadeBlade()
{
    QTransform t;
    t.translate(0, -0.11);
    t.scale(0.98, -0.78);
    return t.map(heartShape());
}

QPainterPath spadeShape()
{
    return joined({spadeBlade(), stemShape()});
}

const QTransform kSpadeScale = QTransform::fromScale(1.06, 1.06);

QPainterPath diamondShape()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(0.1, -0.32, 0.24, -0.15, 0.4, 0);
    p.cubicTo(0.24, 0.15, 0.1, 0.32, 0, 0.5);
    p.cubicTo(-0.1, 0.32, -0.24, 0.15, -0.4, 0);
    p.cubicTo(-0.24, -0.15, -0.1, -0.32, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath clubShape()
{
    QPainterPath leaves;
    const qreal r = 0.22;
    leaves.addEllipse(QPointF(0, -0.28), r, r);
    leaves.addEllipse(QPointF(-0.268, 0.055), r, r);
    leaves.addEllipse(QPointF(0.268, 0.055), r, r);
    leaves.addEllipse(QPointF(0, -0.03), 0.15, 0.15);
    // Ellipses run the other way round from the stem.
    return joined({leaves, stemShape().toReversed()});
}

// The rank characters as outlines taken once from a bold sans font, so an index is drawn at
// exactly the height the card asks for, whatever the font's own metrics.
struct RankGlyph {
    QPainterPath path;  // baseline at y = 0
    QRectF ink;
    qreal capHeight = 1;
};

const RankGlyph& rankGlyph(int rank)
{
    static const std::array<RankGlyph, 14> glyphs = [] {
        static const char* const texts[] = {"", "A", "2", "3", "4", "5", "6", "7",
                                            "8", "9", "10", "J", "Q", "K"};
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Arial"), QStringLiteral("Helvetica")});
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(QFont::Bold);
        font.setPixelSize(100);
        const qreal cap = QFontMetricsF(font).capHeight();
        std::array<RankGlyph, 14> made;
        for (int r = Ace; r <= King; ++r) {
            RankGlyph& g = made[r];
            g.path.addText(0, 0, font, QString::fromLatin1(texts[r]));
            g.ink = g.path.boundingRect();
            g.capHeight = cap > 1 ? cap : g.ink.height();
        }
        return made;
    }();
    return glyphs[rank];
}

// Where everything goes on a card of a given size. The corner index takes a larger share of
// small cards, so it stays readable in a cell of about 47 x 60 pixels.
struct Layout {
    QRectF card;
    qreal margin = 0;
    qreal rankHeight = 0;
    qreal indexWidth = 0;
    qreal suitSize = 0;
    qreal pipSize = 0;
    QRectF pips;   // the rectangle through the centres of the outer pips
    QRectF frame;  // the court cards' picture panel
};

Layout layoutFor(const QRectF& r)
{
    Layout l;
    l.card = r;
    const qreal w = r.width();
    const qreal h = r.height();
    l.margin = std::max(1.5, w * 0.04);
    l.rankHeight = std::min(h * 0.11 + 3.4, w * 0.2);
    l.indexWidth = l.rankHeight * 0.78;
    l.suitSize = l.rankHeight * 0.68;
    const qreal side = l.margin + l.indexWidth + std::max(2.5, w * 0.035);
    const qreal innerW = w - 2 * side;
    l.pipSize = std::max(2.0, std::min(innerW / 2.85, h * 0.19));
    const qreal top = l.margin + l.pipSize * 0.55 + h * 0.02;
    l.pips = QRectF(r.left() + side + l.pipSize / 2, r.top() + top, innerW - l.pipSize, h - 2 * top);
    const qreal frameTop = std::max(l.margin, h * 0.04) + 0.5;
    l.frame = QRectF(r.left() + side, r.top() + frameTop, innerW, h - 2 * frameTop);
    return l;
}

void fillShape(QPainter& p, const QPainterPath& shape, QPointF centre, qreal size, bool turned,
               const QColor& colour)
{
    const QTransform base = p.transform();
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (turned)
        t.rotate(180);
    t.scale(size, size);
    p.setTransform(t * base);
    p.fillPath(shape, colour);
    p.setTransform(base);
}

// A rank character centred on `centreX` with its top at `top` and a cap height of `height`,
// squeezed to `maxWidth` when it is wider.
void drawRank(QPainter& p, int rank, qreal centreX, qreal top, qreal height, qreal maxWidth,
              const QColor& colour)
{
    const RankGlyph& g = rankGlyph(rank);
    if (g.path.isEmpty())
        return;
    const qreal sy = height / g.capHeight;
    const qreal sx = std::min(sy, maxWidth / g.ink.width());
    const QTransform base = p.transform();
    QTransform t;
    t.translate(centreX - (g.ink.center().x()) * sx, top + height);
    t.scale(sx, sy);
    p.setTransform(t * base);
    p.fillPath(g.path, colour);
    p.setTransform(base);
}

void drawIndex(QPainter& p, const Layout& l, int rank, int suit, const QColor& colour)
{
    const qreal cx = l.card.left() + l.margin + l.indexWidth / 2;
    const qreal top = l.card.top() + l.margin + 0.5;
    drawRank(p, rank, cx, top, l.rankHeight, l.indexWidth * (rank == 10 ? 1.12 : 1.0), colour);
    const qreal suitTop = top + l.rankHeight + l.rankHeight * 0.18;
    fillShape(p, suitShape(suit), QPointF(cx, suitTop + l.suitSize / 2), l.suitSize, false, colour);
}

// Pip positions for the Two to the Ten, on a grid where x is 0 (left), 0.5 or 1 (right) and y
// runs from 0 (top row) to 1 (bottom row). Pips below the middle are turned upside down.
struct Pip {
    qreal x, y;
};

const std::vector<Pip>& pipLayout(int rank)
{
    static const std::array<std::vector<Pip>, 11> layouts = {{
        {},
        {},
        {{0.5, 0}, {0.5, 1}},
        {{0.5, 0}, {0.5, 0.5}, {0.5, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0.5, 0.5}, {0, 2.0 / 3}, {1, 2.0 / 3},
         {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 1.0 / 6}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0, 2.0 / 3}, {1, 2.0 / 3},
         {0.5, 5.0 / 6}, {0, 1}, {1, 1}},
    }};
    return layouts[rank];
}

void drawPips(QPainter& p, const Layout& l, int rank, int suit, const QColor& colour)
{
    const QPainterPath& shape = suitShape(suit);
    for (const Pip& pip : pipLayout(rank)) {
        const QPointF c(l.pips.left() + pip.x * l.pips.width(), l.pips.top() + pip.y * l.pips.height());
        fillShape(p, shape, c, l.pipSize, pip.y > 0.5, colour);
    }
}

void drawAce(QPainter& p, const Layout& l, int suit, const QColor& colour)
{
    const QRectF& c = l.card;
    const qreal size = std::min(c.width() * 0.52, c.height() * 0.42);
    const QPointF centre = c.center();
    if (suit == Spades && size > 12) {
        // The Ace of Spades carries a fine line around the blade of its pip.
        static const QPainterPath blade = kSpadeScale.map(spadeBlade());
        const QPointF mid = blade.boundingRect().center() * size;
        const qreal ring = std::max(1.0, size * 0.025);
        const qreal outer = size + 2 * (ring + std::max(1.5, size * 0.05));
        fillShape(p, blade, centre + mid - mid * outer / size, outer, false, colour);
        const qreal inner = outer - 2 * ring;
        fillShape(p, blade, centre + mid - mid * inner / size, inner, false, Qt::white);
    }
    fillShape(p, suitShape(suit), centre, size, false, colour);
}

// --- Court cards ----------------------------------------------------------------------------

struct CourtColours {
    QColor robe, trim, accent, hair, beardOrPlume;  // the King's beard, the Jack's feather
};

CourtColours courtColours(int rank, int suit)
{
    // Black suits keep to blues, greens, golds and black, so their faces carry no red at all.
    const QColor blue(0x2F, 0x56, 0xA6), navy(0x24, 0x36, 0x6E), green(0x2E, 0x7D, 0x4A);
    const QColor white(0xF4, 0xF1, 0xE8), brown(0x5C, 0x34, 0x1A), blond(0xC9, 0x8B, 0x2B);
    const QColor grey(0xB8, 0xB4, 0xAC), dark(0x2A, 0x2A, 0x30);
    const bool red = isRed(suit);
    const bool alt = suit == Clubs || suit == Hearts;
    switch (rank) {
    case King:
        return red ? CourtColours{kRed, kGold, blue, brown, alt ? grey : brown}
                   : CourtColours{navy, kGold, green, dark, alt ? grey : dark};
    case Queen:
        return red ? CourtColours{blue, kRed, kGold, alt ? blond : brown, white}
                   : CourtColours{green, kGold, navy, alt ? blond : dark, white};
    default:
        return red ? CourtColours{kRed, kGold, blue, alt ? blond : brown, white}
                   : CourtColours{dark, kGold, green, alt ? blond : brown, white};
    }
}

// One half of a court figure, head up, in figure units: x from -0.5 to 0.5 across the panel,
// y = 0 on the panel's middle line and -1 about at its top.
void drawFigureHalf(QPainter& p, int rank, int suit, const QColor& suitColour, qreal unitPx,
                    qreal devicePx)
{
    const CourtColours col = courtColours(rank, suit);
    const bool detailed = devicePx >= 40;
    const qreal line = std::min(0.02, 1.0 / unitPx);
    const QPen outline(kOutline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Shoulders and robe.
    QPainterPath robe;
    robe.moveTo(-0.44, 0.02);
    robe.lineTo(-0.44, -0.28);
    robe.cubicTo(-0.44, -0.4, -0.34, -0.45, -0.13, -0.47);
    robe.lineTo(0.13, -0.47);
    robe.cubicTo(0.34, -0.45, 0.44, -0.4, 0.44, -0.28);
    robe.lineTo(0.44, 0.02);
    robe.closeSubpath();
    p.setPen(outline);
    p.setBrush(col.robe);
    p.drawPath(robe);

    if (rank == Jack) {
        // A striped tunic.
        p.setPen(Qt::NoPen);
        p.setBrush(col.trim);
        for (qreal x : {-0.3, -0.06, 0.18})
            p.drawRect(QRectF(x, -0.44, 0.12, 0.46));
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawPath(robe);
    } else {
        // A front band down the middle of the robe.
        p.setBrush(col.trim);
        p.drawRect(QRectF(-0.07, -0.46, 0.14, 0.48));
        if (detailed) {
            p.setBrush(col.accent);
            for (qreal y : {-0.34, -0.22, -0.1})
                p.drawEllipse(QPointF(0, y), 0.025, 0.025);
        }
    }

    // Queen's hair falls behind the head to the shoulders.
    if (rank == Queen) {
        QPainterPath hair;
        hair.moveTo(-0.2, -0.44);
        hair.cubicTo(-0.24, -0.6, -0.22, -0.8, 0, -0.8);
        hair.cubicTo(0.22, -0.8, 0.24, -0.6, 0.2, -0.44);
        hair.closeSubpath();
        p.setBrush(col.hair);
        p.drawPath(hair);
    }

    // Collar.
    QPainterPath collar;
    if (rank == King) {
        collar.addRoundedRect(QRectF(-0.3, -0.5, 0.6, 0.1), 0.05, 0.05);  // ermine
    } else if (rank == Queen) {
        collar.moveTo(-0.26, -0.46);
        collar.quadTo(0, -0.3, 0.26, -0.46);
        collar.quadTo(0, -0.4, -0.26, -0.46);
    } else {
        collar.moveTo(-0.2, -0.48);
        collar.lineTo(0, -0.36);
        collar.lineTo(0.2, -0.48);
        collar.closeSubpath();
    }
    p.setBrush(rank == Jack ? col.accent : QColor(0xF7, 0xF4, 0xEC));
    p.drawPath(collar);
    if (rank == King && detailed) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlack);
        for (qreal x : {-0.2, -0.07, 0.07, 0.2})
            p.drawEllipse(QPointF(x, -0.45), 0.012, 0.02);
        p.setPen(outline);
    }

    // Head.
    if (rank == Jack) {
        p.setBrush(col.hair);
        p.drawEllipse(QPointF(0, -0.64), 0.15, 0.13);
    }
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(0, -0.61), 0.115, 0.14);
    if (rank == King) {
        QPainterPath beard;
        beard.moveTo(-0.115, -0.62);
        beard.cubicTo(-0.12, -0.5, -0.05, -0.43, 0, -0.42);
        beard.cubicTo(0.05, -0.43, 0.12, -0.5, 0.115, -0.62);
        beard.cubicTo(0.07, -0.56, -0.07, -0.56, -0.115, -0.62);
        p.setBrush(col.beardOrPlume);
        p.drawPath(beard);
    }
    if (detailed) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOutline);
        p.drawEllipse(QPointF(-0.045, -0.635), 0.014, 0.016);
        p.drawEllipse(QPointF(0.045, -0.635), 0.014, 0.016);
        if (rank != King) {
            p.setBrush(QColor(0xB0, 0x6E, 0x62));  // lips, muted so black suits stay free of red
            p.drawEllipse(QPointF(0, -0.545), 0.03, 0.011);
        }
        p.setPen(outline);
    }

    // Headgear.
    if (rank == King) {
        QPainterPath crown;
        crown.moveTo(-0.15, -0.72);
        crown.lineTo(-0.17, -0.92);
        crown.lineTo(-0.08, -0.82);
        crown.lineTo(0, -0.96);
        crown.lineTo(0.08, -0.82);
        crown.lineTo(0.17, -0.92);
        crown.lineTo(0.15, -0.72);
        crown.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(crown);
        for (QPointF tip : {QPointF(-0.17, -0.93), QPointF(0, -0.97), QPointF(0.17, -0.93)})
            p.drawEllipse(tip, 0.028, 0.028);
        p.setBrush(col.accent);
        p.drawEllipse(QPointF(0, -0.77), 0.03, 0.03);
    } else if (rank == Queen) {
        QPainterPath tiara;
        tiara.moveTo(-0.13, -0.74);
        tiara.lineTo(-0.13, -0.8);
        tiara.quadTo(-0.1, -0.88, -0.065, -0.81);
        tiara.quadTo(0, -0.93, 0.065, -0.81);
        tiara.quadTo(0.1, -0.88, 0.13, -0.8);
        tiara.lineTo(0.13, -0.74);
        tiara.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(tiara);
        p.setBrush(QColor(0xF7, 0xF4, 0xEC));
        p.drawEllipse(QPointF(0, -0.92), 0.03, 0.03);
    } else {
        // A cap with a brim and a feather.
        QPainterPath feather;
        feather.moveTo(0.08, -0.8);
        feather.cubicTo(0.16, -0.92, 0.2, -0.97, 0.12, -1.02);
        feather.cubicTo(0.1, -0.94, 0.06, -0.88, 0.08, -0.8);
        p.setBrush(col.beardOrPlume);
        p.drawPath(feather);
        QPainterPath cap;
        cap.moveTo(-0.19, -0.74);
        cap.cubicTo(-0.18, -0.9, 0.16, -0.92, 0.2, -0.75);
        cap.closeSubpath();
        p.setBrush(col.accent);
        p.drawPath(cap);
        p.setBrush(col.trim);
        p.drawRoundedRect(QRectF(-0.21, -0.76, 0.42, 0.05), 0.02, 0.02);
    }

    // The arm that holds it, reaching across from the far shoulder.
    p.setPen(outline);
    QPainterPath sleeve;
    sleeve.moveTo(0.3, -0.42);
    sleeve.cubicTo(0.2, -0.2, -0.05, -0.22, -0.26, -0.28);
    sleeve.lineTo(-0.26, -0.17);
    sleeve.cubicTo(-0.02, -0.1, 0.3, -0.1, 0.42, -0.3);
    sleeve.closeSubpath();
    p.setBrush(rank == Jack ? col.accent : col.robe.darker(125));
    p.drawPath(sleeve);
    p.setBrush(col.trim);
    p.drawRect(QRectF(-0.27, -0.29, 0.035, 0.13));

    // What each one holds, at the side of the figure.
    p.setPen(outline);
    if (rank == King) {
        p.setBrush(kGold);
        p.drawRect(QRectF(-0.34, -0.66, 0.04, 0.6));
        p.drawEllipse(QPointF(-0.32, -0.69), 0.05, 0.05);
    } else if (rank == Queen) {
        p.setPen(QPen(QColor(0x2E, 0x7D, 0x4A), std::max(line, 0.025)));
        p.drawLine(QPointF(-0.3, -0.1), QPointF(-0.3, -0.48));
        p.setPen(outline);
        p.setBrush(isRed(suit) ? kRed : QColor(0xF7, 0xF4, 0xEC));
        for (int i = 0; i < 5; ++i) {
            const qreal a = i * 72 * 3.14159265 / 180;
            p.drawEllipse(QPointF(-0.3 + 0.045 * std::sin(a), -0.54 - 0.045 * std::cos(a)), 0.035, 0.035);
        }
        p.setBrush(kGold);
        p.drawEllipse(QPointF(-0.3, -0.54), 0.025, 0.025);
    } else {
        // A halberd.
        p.setBrush(QColor(0x8A, 0x5A, 0x2B));
        p.drawRect(QRectF(-0.34, -0.86, 0.035, 0.84));
        QPainterPath blade;
        blade.moveTo(-0.305, -0.82);
        blade.quadTo(-0.2, -0.8, -0.21, -0.7);
        blade.lineTo(-0.305, -0.72);
        blade.closeSubpath();
        p.setBrush(QColor(0xC8, 0xCC, 0xD4));
        p.drawPath(blade);
    }
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(-0.3, -0.23), 0.05, 0.055);

    // The rank's letter on a medallion.
    if (detailed) {
        const QPointF at(0.22, -0.2);
        p.setPen(QPen(kGoldDark, line));
        p.setBrush(kPanel);
        p.drawEllipse(at, 0.1, 0.1);
        drawRank(p, rank, at.x(), at.y() - 0.055, 0.11, 0.12, suitColour);
    }
}

void drawCourt(QPainter& p, const Layout& l, int rank, int suit, const QColor& colour)
{
    const QRectF f = l.frame;
    if (f.width() < 4 || f.height() < 8)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(kPanel);
    p.drawRect(f);

    // Each half shows the figure head up from its own end, the lower one turned round.
    const qreal halfH = f.height() / 2;
    const qreal unit = std::min(f.width(), halfH * 1.02);
    const QTransform base = p.transform();
    const qreal deviceScale = std::hypot(p.deviceTransform().m11(), p.deviceTransform().m12());
    for (int half = 0; half < 2; ++half) {
        QTransform t;
        t.translate(f.center().x(), f.center().y());
        if (half == 1)
            t.rotate(180);
        p.setTransform(t * base);
        p.setClipRect(QRectF(-f.width() / 2, -halfH, f.width(), halfH), Qt::ReplaceClip);
        p.scale(unit, unit);
        drawFigureHalf(p, rank, suit, colour, unit, unit * deviceScale);
        p.setTransform(t * base);
        p.setClipping(false);
        // The suit's pip and the rank letter in the panel's upper corners.
        const qreal pip = std::max(2.0, unit * 0.2);
        fillShape(p, suitShape(suit), QPointF(f.width() / 2 - pip * 0.75, -halfH + pip * 0.72), pip,
                  false, colour);
    }
    p.setTransform(base);

    const qreal pen = std::max(1.0, f.width() / 90);
    p.setPen(QPen(colour, pen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f);
    p.setPen(QPen(colour, pen * 0.6));
    p.drawLine(QPointF(f.left(), f.center().y()), QPointF(f.right(), f.center().y()));
}
} // namespace

const QPainterPath& suitShape(Integer suit)
{
    // Scaled so the four look equally heavy side by side.
    static const std::array<QPainterPath, 4> shapes = {
        kSpadeScale.map(spadeShape()),
        QTransform::fromScale(1.08, 1.06).map(clubShape()),
        QTransform::fromScale(1.08, 1.04).map(diamondShape()),
        QTransform::fromScale(0.98, 0.96).map(heartShape())};
    return shapes[suit];
}

const char* cardName(Integer card)
{
    return kNames[card];
}

void paintCardFace(QPainter& p, const QRectF& rect, Integer card)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool tiny = rect.width() < 8 || rect.height() < 8;
    const qreal radius = tiny ? 1.0 : std::max(2.0, rect.width() * 0.075);
    const qreal border = std::max(1.0, rect.width() / 110);
    const QRectF face = rect.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(kBorder, border));
    p.setBrush(Qt::white);
    p.drawRoundedRect(face, radius, radius);
    if (tiny || card < 0 || card >= kSlots) {
        p.restore();
        return;
    }

    const int suit = card / 13;
    const int rank = card % 13 + 1;
    const QColor colour = isRed(suit) ? kRed : kBlack;
    const Layout l = layoutFor(rect);

    if (rank == Ace)
        drawAce(p, l, suit, colour);
    else if (rank <= 10)
        drawPips(p, l, rank, suit, colour);
    else
        drawCourt(p, l, rank, suit, colour);

    drawIndex(p, l, rank, suit, colour);
    p.translate(rect.center());
    p.rotate(180);
    p.translate(-rect.center());
    drawIndex(p, l, rank, suit, colour);
    p.restore();
}
