// Redraws the program's PNG pictures from code, so the artwork can be rebuilt and changed:
//   make_icons <directory>      (normally resources/icons)
#include "game/CardFace.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>

namespace {
const QColor kTeal(0, 128, 128);
const QColor kTealDark(0, 88, 88);
using namespace cardcolours;

void fillSuit(QPainter& p, int suit, QPointF centre, qreal width, qreal height, const QColor& colour)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(width, height);
    p.fillPath(t.map(suitShape(static_cast<Integer>(suit))), colour);
}

// A card of the given size held in a fan: `pivot` is the point below it that the fan turns
// about, `lift` the distance from the pivot to the card's bottom edge. Its pip sits in the
// upper part, which the cards in front leave visible.
void drawFanCard(QPainter& p, QPointF pivot, qreal lift, QSizeF size, qreal angle, int suit, qreal edge,
                 qreal pipAt = 0.34, qreal pipScale = 0.6)
{
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    const QRectF card(-size.width() / 2, -lift - size.height(), size.width(), size.height());
    p.setPen(QPen(kBorder, edge));
    p.setBrush(Qt::white);
    const qreal radius = std::max(1.0, size.width() * 0.14);
    p.drawRoundedRect(card.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), radius, radius);
    const qreal pip = size.width() * pipScale;
    fillSuit(p, suit, QPointF(0, card.top() + size.height() * pipAt), pip, pip, suit >= 2 ? kRed : kBlack);
    p.restore();
}

// The program icon: a fan of three cards on the table's teal.
QImage programIcon(int px)
{
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = px / 48.0;
    const bool small = px <= 16;
    const qreal inset = small ? 0.5 : 1.0;
    p.setPen(QPen(kTealDark, small ? 1.0 : 1.5 * s));
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(inset, inset, px - 2 * inset, px - 2 * inset), small ? 3 : 8 * s, small ? 3 : 8 * s);

    if (small) {
        // Too small for three: a spade behind a heart.
        drawFanCard(p, QPointF(9, 22), 7, QSizeF(8, 11), -22, 0, 1, 0.22, 0.5);
        drawFanCard(p, QPointF(10, 22), 7, QSizeF(8, 11), 0, 3, 1, 0.5, 0.8);  // square to the pixels
        return img;
    }
    const QSizeF card(19 * s, 27 * s);
    const QPointF pivot(px / 2.0, 54 * s);
    const qreal lift = 13 * s;
    const qreal edge = std::max(1.0, 1.1 * s);
    const qreal spread = 27;
    drawFanCard(p, pivot, lift, card, -spread, 0, edge);  // spade
    drawFanCard(p, pivot, lift, card, spread, 1, edge);   // club
    drawFanCard(p, pivot, lift, card, 0, 3, edge);        // heart in front
    return img;
}

// The splash logo: a single card bearing the four suits around a gold lozenge. It is shown
// stretched to a tall box (about 121 x 159), so everything is drawn squashed by the same
// factor and comes out in proportion on screen.
QImage logo()
{
    const int px = 32;
    const qreal squash = 121.0 / 159.0;
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(kTeal);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 1.5, 27, 29), 3, 2.4);
    p.setPen(QPen(kGold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.5, 3.5, 23, 25), 1.5, 1.2);

    const QPointF c(16, 16);
    QPainterPath lozenge;
    lozenge.moveTo(c + QPointF(0, -3.2));
    lozenge.lineTo(c + QPointF(3.2, 0));
    lozenge.lineTo(c + QPointF(0, 3.2));
    lozenge.lineTo(c + QPointF(-3.2, 0));
    lozenge.closeSubpath();
    p.fillPath(lozenge, kGold);

    const qreal w = 8.2;
    const qreal h = w * squash;
    fillSuit(p, 0, c + QPointF(0, -7.8), w, h, kBlack);    // spade above
    fillSuit(p, 3, c + QPointF(7.0, 0), w, h, kRed);     // heart right
    fillSuit(p, 2, c + QPointF(0, 7.8), w, h, kRed);     // diamond below
    fillSuit(p, 1, c + QPointF(-7.0, 0), w, h, kBlack);    // club left
    return img;
}

// The rules window's icon: a rolled scroll of rules with a red seal, drawn in the classic
// 16-colour palette (one entry of it given over to transparency) and stored as such.
QImage rulesIcon()
{
    const QVector<QRgb> palette = {
        qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
        qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
        qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
        qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    enum { Clear, Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Grey, Red, Lime, Yellow,
           Blue, Aqua, White };
    QImage img(32, 32, QImage::Format_Indexed8);
    img.setColorTable(palette);
    img.fill(Clear);
    auto set = [&](int x, int y, int c) {
        if (x >= 0 && x < 32 && y >= 0 && y < 32)
            img.setPixel(x, y, static_cast<uint>(c));
    };
    auto rect = [&](int x0, int y0, int x1, int y1, int c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    };

    // The sheet, cream-white with an olive edge and a shaded right margin.
    rect(6, 5, 25, 26, White);
    rect(24, 5, 25, 26, Yellow);
    for (int y = 5; y <= 26; ++y) {
        set(5, y, Olive);
        set(26, y, Olive);
    }
    // Rolls at the top and bottom: yellow cylinders with olive shading and dark ends.
    for (int roll : {2, 25}) {
        rect(3, roll, 28, roll + 4, Yellow);
        rect(3, roll + 3, 28, roll + 4, Olive);
        rect(3, roll, 28, roll, Olive);
        for (int x = 3; x <= 28; ++x)
            set(x, roll + 5, Black);
        for (int y = roll; y <= roll + 4; ++y) {
            set(2, y, Black);
            set(29, y, Black);
        }
        rect(4, roll + 1, 28, roll + 1, White);
        set(1, roll + 2, Maroon);
        set(30, roll + 2, Maroon);
    }
    // A heading and lines of writing.
    rect(10, 9, 21, 10, Navy);
    for (int y : {13, 16, 19}) {
        rect(8, y, 23, y, Grey);
        set(8 + (y * 7) % 13, y, White);  // word gaps
        set(9 + (y * 7) % 13, y, White);
    }
    rect(8, 22, 16, 22, Grey);
    // The red seal with a ribbon, lower right.
    rect(20, 23, 21, 28, Red);
    rect(23, 23, 24, 27, Maroon);
    for (int y = 19; y <= 24; ++y)
        for (int x = 18; x <= 25; ++x) {
            const int dx = 2 * x - 43, dy = 2 * y - 43;
            if (dx * dx + dy * dy <= 50)
                set(x, y, Red);
        }
    set(21, 20, Yellow);
    set(22, 21, Yellow);
    set(20, 21, Maroon);
    set(21, 22, Maroon);
    return img;
}

bool save(const QImage& image, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!dir.exists()) {
        std::fprintf(stderr, "usage: make_icons <existing directory>\n");
        return 2;
    }
    bool ok = true;
    for (int px : {16, 32, 48})
        ok = save(programIcon(px), dir, QStringLiteral("tarnquill-%1.png").arg(px)) && ok;
    ok = save(logo(), dir, QStringLiteral("logo-32.png")) && ok;
    ok = save(rulesIcon(), dir, QStringLiteral("rules-32.png")) && ok;
    return ok ? 0 : 1;
}
