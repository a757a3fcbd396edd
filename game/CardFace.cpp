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
#include <mutex>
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

constexpr qreal kSpadeScale = 1.06;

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

// Suit `suit`'s outline, built anew, scaled so the four look equally heavy side by side.
QPainterPath makeSuitShape(int suit)
{
    switch (suit) {
    case Spades: return QTransform::fromScale(kSpadeScale, kSpadeScale).map(spadeShape());
    case Clubs: return QTransform::fromScale(1.08, 1.06).map(clubShape());
    case Diamonds: return QTransform::fromScale(1.08, 1.04).map(diamondShape());
    default: return QTransform::fromScale(0.98, 0.96).map(heartShape());
    }
}

// Faces render on several threads at once (FaceStamps::face), and what those threads share
// they only read: the outlines and tables in this file, built once by function statics
// (thread-safe on first use, whichever thread that is), and one FaceStamps's blank face and
// stamps, QImages each made once under std::call_once and then only copied and drawn. They
// share no QPainterPath, QTransform or QFont, which fill caches inside themselves even
// through const calls (a path's bounds, the form a painter fills it in): an outline keeps
// its points and its ink's bounds as plain values, and every path a face paints or measures
// is built for that use alone.
struct Outline {
    Outline() = default;
    explicit Outline(const QPainterPath& shape) : fillRule(shape.fillRule()), ink(shape.boundingRect())
    {
        for (int i = 0; i < shape.elementCount(); ++i)
            elements.push_back(shape.elementAt(i));
    }

    // A path of the caller's own: these points mapped by `t`.
    QPainterPath path(const QTransform& t = {}) const
    {
        QPainterPath p;
        p.setFillRule(fillRule);
        const auto at = [&](std::size_t i) { return t.map(QPointF(elements[i].x, elements[i].y)); };
        for (std::size_t i = 0; i < elements.size(); ++i) {
            switch (elements[i].type) {
            case QPainterPath::MoveToElement: p.moveTo(at(i)); break;
            case QPainterPath::LineToElement: p.lineTo(at(i)); break;
            case QPainterPath::CurveToElement:
                p.cubicTo(at(i), at(i + 1), at(i + 2));
                i += 2;
                break;
            case QPainterPath::CurveToDataElement: break;  // taken with its curve
            }
        }
        return p;
    }

    std::vector<QPainterPath::Element> elements;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QRectF ink;  // the outline's bounding rectangle
};

const Outline& suitOutline(int suit)
{
    static const std::array<Outline, 4> outlines = [] {
        std::array<Outline, 4> made;
        for (int s = Spades; s <= Hearts; ++s)
            made[s] = Outline(makeSuitShape(s));
        return made;
    }();
    return outlines[suit];
}

// The rank characters as outlines taken once from a bold sans font, so an index is drawn at
// exactly the height the card asks for, whatever the font's own metrics.
struct RankGlyph {
    Outline outline;  // baseline at y = 0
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
            QPainterPath text;
            text.addText(0, 0, font, QString::fromLatin1(texts[r]));
            g.outline = Outline(text);
            g.capHeight = cap > 1 ? cap : g.outline.ink.height();
        }
        return made;
    }();
    return glyphs[rank];
}

// Each suit's outline moved so that its ink is centred on the origin: a pip turned upside
// down then covers the same box, and a pip stamped at a point is centred on it.
const Outline& pipOutline(int suit)
{
    static const std::array<Outline, 4> outlines = [] {
        std::array<Outline, 4> made;
        for (int s = Spades; s <= Hearts; ++s)
            made[s] = Outline(makeSuitShape(s).translated(-suitOutline(s).ink.center()));
        return made;
    }();
    return outlines[suit];
}

// The largest ink of the four pips at scale 1: the layout gives every suit the same room.
QSizeF pipExtent()
{
    static const QSizeF extent = [] {
        QSizeF e;
        for (int s = Spades; s <= Hearts; ++s)
            e = e.expandedTo(pipOutline(s).ink.size());
        return e;
    }();
    return extent;
}

// How far the deepest rank character (the Q's tail) reaches below the baseline, in cap heights.
qreal rankDescent()
{
    static const qreal descent = [] {
        qreal d = 0;
        for (int r = Ace; r <= King; ++r)
            d = std::max(d, rankGlyph(r).outline.ink.bottom() / rankGlyph(r).capHeight);
        return d;
    }();
    return descent;
}

QPainterPath placed(const Outline& unitShape, QPointF centre, qreal scale, bool turned)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (turned)
        t.rotate(180);
    t.scale(scale, scale);
    return unitShape.path(t);
}

QRectF turnedOver(const QRectF& r, QSizeF card)
{
    return QRectF(card.width() - r.right(), card.height() - r.bottom(), r.width(), r.height());
}

// What every face of one size shares, in logical pixels.
struct Metrics {
    QSizeF size;
    bool blank = true;  // too small for anything but the blank face
    qreal border = 1;
    qreal radius = 1;
    qreal rankTop = 0;      // top of the index's rank characters
    qreal rankHeight = 0;   // their cap height
    qreal indexCentreX = 0;
    qreal indexWidth = 0;   // the widest a rank character may be (the Ten's is wider still)
    qreal suitSize = 0;
    qreal suitCentreY = 0;
    qreal pipScale = 0;
    QRectF pipCentres;      // through the centres of the outer pips
    qreal aceScale = 0;
    QRectF panel;           // the court picture, its frame drawn inside this rectangle
    qreal panelPen = 1;
};

// The width of the Ten's "10" against the other ranks'.
constexpr qreal kTenWidth = 1.12;

struct Fill {
    QPainterPath path;
    QColor colour;
};

// The Ace's large pip in card coordinates; the Ace of Spades carries a fine line around
// the blade of its pip.
std::vector<Fill> aceFills(QPointF centre, qreal size, int suit, const QColor& colour)
{
    std::vector<Fill> fills;
    if (suit == Spades && size > 12) {
        static const Outline blade(QTransform::fromScale(kSpadeScale, kSpadeScale)
                                       .map(spadeBlade())
                                       .translated(-suitOutline(Spades).ink.center()));
        const QPointF mid = blade.ink.center();
        const qreal ring = std::max(1.0, size * 0.025);
        const qreal outer = size + 2 * (ring + std::max(1.5, size * 0.05));
        const qreal inner = outer - 2 * ring;
        fills.push_back({placed(blade, centre + mid * size - mid * outer, outer, false), colour});
        fills.push_back({placed(blade, centre + mid * size - mid * inner, inner, false), Qt::white});
    }
    fills.push_back({placed(pipOutline(suit), centre, size, false), colour});
    return fills;
}

QRectF inkOf(const std::vector<Fill>& fills)
{
    QRectF r;
    for (const Fill& f : fills)
        r = r.united(f.path.boundingRect());
    return r;
}

// The index sits in the top left corner: the rank, and the suit's sign under it. The corner
// index takes a larger share of small cards, so it stays readable in a cell of 47 x 60. The
// pips stand between the two index columns, on a grid of three columns and four rows that
// leaves a gap between any two pips, so no pip touches another or an index at any size.
Metrics metricsFor(QSizeF size)
{
    Metrics m;
    m.size = size;
    const qreal w = size.width();
    const qreal h = size.height();
    m.blank = w < 8 || h < 8;
    m.radius = m.blank ? 1.0 : std::max(2.0, w * 0.075);
    m.border = std::max(1.0, w / 110);
    if (m.blank)
        return m;

    const qreal margin = std::max(1.5, w * 0.04);
    m.rankHeight = std::min(h * 0.11 + 3.4, w * 0.2);
    m.indexWidth = m.rankHeight * 0.78;
    const qreal indexColumn = m.indexWidth * kTenWidth;
    m.indexCentreX = margin + indexColumn / 2;
    m.rankTop = margin + 0.5;
    const qreal rankBottom = m.rankTop + m.rankHeight * (1 + rankDescent());
    m.suitSize = m.rankHeight * 0.68;
    m.suitCentreY = rankBottom + std::max(1.25, m.rankHeight * 0.14) + pipExtent().height() * m.suitSize / 2;

    const qreal gap = std::max(1.5, w * 0.04);
    const qreal side = margin + indexColumn + gap;
    const qreal top = m.rankTop;
    const QSizeF inner(w - 2 * side, h - 2 * top);
    const QSizeF ext = pipExtent();
    m.pipScale = std::max(0.25, std::min((inner.width() - 2 * gap) / (3 * ext.width()),
                                         (inner.height() - 3 * gap) / (4 * ext.height())));
    const QSizeF pip = ext * m.pipScale;
    m.pipCentres = QRectF(QPointF(side + pip.width() / 2, top + pip.height() / 2),
                          QPointF(w - side - pip.width() / 2, h - top - pip.height() / 2));

    // The Ace's pip as large as the card allows between the index columns.
    m.aceScale = std::min(w * 0.52, h * 0.42);
    for (int i = 0; i < 4; ++i) {
        const QRectF ink = inkOf(aceFills(QPointF(w / 2, h / 2), m.aceScale, Spades, Qt::black));
        if (ink.width() <= inner.width() && ink.height() <= inner.height())
            break;
        m.aceScale *= 0.995 * std::min(inner.width() / ink.width(), inner.height() / ink.height());
    }

    m.panelPen = std::max(1.0, inner.width() / 90);
    m.panel = QRectF(QPointF(side, top), inner);
    return m;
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

QPointF pipCentre(const Metrics& m, const Pip& pip)
{
    const QRectF& g = m.pipCentres;
    return {g.left() + pip.x * g.width(), g.top() + pip.y * g.height()};
}

// How a rank character maps from its outline's units onto the card: centred on the index
// column, its cap height the index's, squeezed when it is wider than the column.
QTransform rankTransform(const Metrics& m, int rank)
{
    const RankGlyph& g = rankGlyph(rank);
    const qreal sy = m.rankHeight / g.capHeight;
    const qreal maxWidth = m.indexWidth * (rank == 10 ? kTenWidth : 1.0);
    const qreal sx = std::min(sy, maxWidth / g.outline.ink.width());
    QTransform t;
    t.translate(m.indexCentreX - g.outline.ink.center().x() * sx, m.rankTop + m.rankHeight);
    t.scale(sx, sy);
    return t;
}

QRectF rankInk(const Metrics& m, int rank)
{
    return rankTransform(m, rank).mapRect(rankGlyph(rank).outline.ink);
}

QRectF indexSuitInk(const Metrics& m, int suit)
{
    const QSizeF ink = pipOutline(suit).ink.size() * m.suitSize;
    return QRectF(QPointF(m.indexCentreX - ink.width() / 2, m.suitCentreY - ink.height() / 2), ink);
}

void fillShape(QPainter& p, const Outline& shape, QPointF centre, qreal size, bool turned,
               const QColor& colour)
{
    p.fillPath(placed(shape, centre, size, turned), colour);
}

// A rank character centred on `centreX` with its top at `top` and a cap height of `height`,
// squeezed to `maxWidth` when it is wider.
void drawRank(QPainter& p, int rank, qreal centreX, qreal top, qreal height, qreal maxWidth,
              const QColor& colour)
{
    const RankGlyph& g = rankGlyph(rank);
    if (g.outline.elements.size() < 2)
        return;  // no character
    const qreal sy = height / g.capHeight;
    const qreal sx = std::min(sy, maxWidth / g.outline.ink.width());
    QTransform t;
    t.translate(centreX - (g.outline.ink.center().x()) * sx, top + height);
    t.scale(sx, sy);
    p.fillPath(g.outline.path(t), colour);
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

// A stamp: one part of a face drawn once, upright and turned, its ink centred on the image's
// centre so that both stand on the same point.
struct Stamp {
    QImage up, down;
};

// `toDevice` maps `shape` to device pixels with its ink centred on the origin.
Stamp makeStamp(const Outline& shape, const QTransform& toDevice, const QColor& colour)
{
    const QPainterPath path = shape.path(toDevice);
    const QRectF ink = path.boundingRect();
    const int w = 2 * int(std::ceil(std::max(-ink.left(), ink.right()))) + 2;
    const int h = 2 * int(std::ceil(std::max(-ink.top(), ink.bottom()))) + 2;
    Stamp s;
    s.up = QImage(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    s.up.fill(Qt::transparent);
    {
        QPainter p(&s.up);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(w / 2.0, h / 2.0);
        p.fillPath(path, colour);
    }
    s.down = s.up.mirrored(true, true);
    return s;
}

// Stamps the part whose ink is centred on `centre` (logical pixels) at the nearest device pixel.
void stamp(QPainter& p, const QImage& image, QPointF centre, qreal dpr)
{
    const QPointF at = centre * dpr - QPointF(image.width() / 2.0, image.height() / 2.0);
    p.drawImage(QPoint(qRound(at.x()), qRound(at.y())), image);
}

// The court picture: the figure's upper half drawn once and stamped again turned round for
// the lower half, so the two ends match to the pixel; then the frame over both.
void drawCourt(QPainter& p, const Metrics& m, qreal dpr, QSize pixels, int rank, int suit,
               const QColor& colour)
{
    const QRectF& f = m.panel;
    if (f.width() < 4 || f.height() < 8)
        return;
    // In device pixels, and placed so that turning the card over maps the panel onto itself.
    const int left = qRound(f.left() * dpr);
    const int top = qRound(f.top() * dpr);
    const int width = pixels.width() - 2 * left;
    const int height = pixels.height() - 2 * top;
    if (width < 2 || height < 2)
        return;
    const int halfHeight = (height + 1) / 2;
    const qreal unit = std::min(f.width(), f.height() / 2 * 1.02);  // logical pixels

    QImage half(width, halfHeight, QImage::Format_ARGB32_Premultiplied);
    half.fill(kPanel);
    {
        QPainter q(&half);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(width / 2.0, height / 2.0);
        q.save();
        q.scale(unit * dpr, unit * dpr);
        drawFigureHalf(q, rank, suit, colour, unit, unit * dpr);
        q.restore();
        // The suit's pip in the panel's upper corner.
        const qreal pip = std::max(2.0, unit * 0.2) * dpr;
        fillShape(q, suitOutline(suit), QPointF(width / 2.0 - pip * 0.75, -height / 2.0 + pip * 0.72),
                  pip, false, colour);
    }
    p.drawImage(QPoint(left, top), half);
    p.drawImage(QPoint(left, top + height - halfHeight), half.mirrored(true, true));

    // The frame inside the panel's edge and the middle line, in whole device pixels so
    // they stay sharp lines.
    const int pen = std::max(1, qRound(m.panelPen * dpr));
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(left + pen / 2.0, top + pen / 2.0, width - pen, height - pen));
    const int middle = std::max(1, qRound(m.panelPen * dpr * 0.6));
    const qreal y = top + height / 2 - middle / 2 + middle / 2.0;
    p.setPen(QPen(colour, middle, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left + pen, y), QPointF(left + width - pen, y));
}

} // namespace

const QPainterPath& suitShape(Integer suit)
{
    static const std::array<QPainterPath, 4> shapes = {makeSuitShape(Spades), makeSuitShape(Clubs),
                                                       makeSuitShape(Diamonds), makeSuitShape(Hearts)};
    return shapes[suit];
}

const char* cardName(Integer card)
{
    return kNames[card];
}

FaceLayout faceLayout(QSizeF size, Integer card)
{
    const Metrics m = metricsFor(size);
    FaceLayout l;
    l.card = QRectF(QPointF(0, 0), size);
    l.border = m.border;
    if (m.blank || card < 0 || card >= kSlots)
        return l;
    const int suit = card / 13;
    const int rank = card % 13 + 1;
    l.rank[0] = rankInk(m, rank);
    l.suit[0] = indexSuitInk(m, suit);
    l.rank[1] = turnedOver(l.rank[0], size);
    l.suit[1] = turnedOver(l.suit[0], size);
    if (rank == Ace) {
        l.pips.push_back(inkOf(aceFills(l.card.center(), m.aceScale, suit, Qt::black)));
    } else if (rank <= 10) {
        const QSizeF ink = pipOutline(suit).ink.size() * m.pipScale;
        for (const Pip& pip : pipLayout(rank)) {
            const QPointF c = pipCentre(m, pip);
            l.pips.push_back(QRectF(c - QPointF(ink.width() / 2, ink.height() / 2), ink));
        }
    } else {
        l.panel = m.panel;
    }
    return l;
}

struct FaceStamps::Impl {
    Impl(QSizeF s, qreal r, QColor b)
        : dpr(r), background(b), m(metricsFor(s)),
          pixels(std::max(1, int(std::ceil(s.width() * r - 1e-6))), std::max(1, int(std::ceil(s.height() * r - 1e-6))))
    {
    }

    const QImage& blank() const
    {
        std::call_once(blankOnce, [this] {
            const bool opaque = background.alpha() == 255;
            blankFace = QImage(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            blankFace.fill(opaque ? background : QColor(Qt::transparent));
            QPainter p(&blankFace);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            const qreal b = m.border;
            p.setPen(QPen(kBorder, b));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(QPointF(0, 0), m.size).adjusted(b / 2, b / 2, -b / 2, -b / 2), m.radius, m.radius);
        });
        return blankFace;
    }

    const Stamp& pip(int suit) const
    {
        std::call_once(pipOnce[suit], [this, suit] {
            pips[suit] = makeStamp(pipOutline(suit), QTransform::fromScale(m.pipScale * dpr, m.pipScale * dpr),
                                   isRed(suit) ? kRed : kBlack);
        });
        return pips[suit];
    }

    const Stamp& indexSuit(int suit) const
    {
        std::call_once(indexSuitOnce[suit], [this, suit] {
            indexSuits[suit] = makeStamp(pipOutline(suit), QTransform::fromScale(m.suitSize * dpr, m.suitSize * dpr),
                                         isRed(suit) ? kRed : kBlack);
        });
        return indexSuits[suit];
    }

    const Stamp& rank(int rank, bool red) const
    {
        std::call_once(rankOnce[red][rank], [this, rank, red] {
            // The outline scaled as the index draws it, its ink moved onto the origin.
            const RankGlyph& g = rankGlyph(rank);
            const QTransform t = rankTransform(m, rank);
            const QPointF mid = g.outline.ink.center();
            QTransform toDevice(t.m11() * dpr, 0, 0, t.m22() * dpr, -mid.x() * t.m11() * dpr, -mid.y() * t.m22() * dpr);
            ranks[red][rank] = makeStamp(g.outline, toDevice, red ? kRed : kBlack);
        });
        return ranks[red][rank];
    }

    QImage face(Integer card) const
    {
        QImage image = blank().copy();
        if (!m.blank && card >= 0 && card < kSlots) {
            const int suit = card / 13;
            const int rank = card % 13 + 1;
            const QColor colour = isRed(suit) ? kRed : kBlack;
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            if (rank == Ace) {
                p.save();
                p.scale(dpr, dpr);
                for (const Fill& f : aceFills(QRectF(QPointF(0, 0), m.size).center(), m.aceScale, suit, colour))
                    p.fillPath(f.path, f.colour);
                p.restore();
            } else if (rank <= 10) {
                const Stamp& s = pip(suit);
                for (const Pip& at : pipLayout(rank))
                    stamp(p, at.y > 0.5 ? s.down : s.up, pipCentre(m, at), dpr);
            } else {
                drawCourt(p, m, dpr, pixels, rank, suit, colour);
            }
            const Stamp& r = this->rank(rank, isRed(suit));
            const Stamp& s = indexSuit(suit);
            const QRectF rankAt = rankInk(m, rank);
            const QRectF suitAt = indexSuitInk(m, suit);
            stamp(p, r.up, rankAt.center(), dpr);
            stamp(p, s.up, suitAt.center(), dpr);
            stamp(p, r.down, turnedOver(rankAt, m.size).center(), dpr);
            stamp(p, s.down, turnedOver(suitAt, m.size).center(), dpr);
        }
        image.setDevicePixelRatio(dpr);
        return image;
    }

    qreal dpr;
    QColor background;
    Metrics m;
    QSize pixels;
    mutable std::once_flag blankOnce;
    mutable QImage blankFace;
    mutable std::array<std::once_flag, 4> pipOnce;
    mutable std::array<Stamp, 4> pips;
    mutable std::array<std::once_flag, 4> indexSuitOnce;
    mutable std::array<Stamp, 4> indexSuits;
    mutable std::array<std::array<std::once_flag, 14>, 2> rankOnce;
    mutable std::array<std::array<Stamp, 14>, 2> ranks;
};

FaceStamps::FaceStamps(QSizeF size, qreal dpr, QColor background)
    : d(std::make_unique<Impl>(size, dpr, background))
{
}

FaceStamps::~FaceStamps() = default;

QSizeF FaceStamps::size() const
{
    return d->m.size;
}

qreal FaceStamps::devicePixelRatio() const
{
    return d->dpr;
}

QImage FaceStamps::face(Integer card) const
{
    return d->face(card);
}

QImage renderCardFace(Integer card, QSizeF size, qreal dpr, QColor background)
{
    return FaceStamps(size, dpr, background).face(card);
}
