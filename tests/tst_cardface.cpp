// The card faces: every card drawn in its suit's colour on a white face, all 52 different,
// which card a face shows (against reference pictures), their names, the layout that keeps
// pips and indexes apart at every size, and the rendering at high pixel ratios and at sizes
// too small to show anything.
#include "game/CardFace.h"
#include "support/Fonts.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

const QSize kCell(47, 60);

QImage faceImage(Integer card, QSize size = kCell)
{
    return renderCardFace(card, size).convertToFormat(QImage::Format_ARGB32);
}

struct Census {
    int white = 0;
    int red = 0;
    int black = 0;
    int opaque = 0;
};

Census census(const QImage& image)
{
    Census c;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) < 255)
                continue;
            ++c.opaque;
            const int r = qRed(px), g = qGreen(px), b = qBlue(px);
            if (r >= 250 && g >= 250 && b >= 250)
                ++c.white;
            else if (r >= 150 && g <= 90 && b <= 100)
                ++c.red;
            else if (r <= 50 && g <= 50 && b <= 50)
                ++c.black;
        }
    }
    return c;
}

// Rectangles at least `gap` apart across or down.
bool apart(const QRectF& a, const QRectF& b, qreal gap)
{
    return a.right() + gap <= b.left() || b.right() + gap <= a.left() || a.bottom() + gap <= b.top()
        || b.bottom() + gap <= a.top();
}

// The named faces whose pictures are kept under tests/faces, and the sizes kept.
const int kNamedFaces[] = {0, 1, 9, 10, 12, 13, 26, 39, 51};
const QSize kReferenceSizes[] = {kCell, QSize(128, 165)};

QString referencePath(int card, QSize size)
{
    return QStringLiteral(TARNQUILL_FACES_DIR "/%1-%2x%3.png").arg(card, 2, 10, QLatin1Char('0')).arg(size.width()).arg(size.height());
}

// Pixels that differ by more than antialiasing could explain.
int pixelsApart(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 48 || qAbs(qGreen(p) - qGreen(q)) > 48 || qAbs(qBlue(p) - qBlue(q)) > 48
                || qAbs(qAlpha(p) - qAlpha(q)) > 48)
                ++n;
        }
    return n;
}

} // namespace

class TestCardFace : public QObject {
    Q_OBJECT

private slots:
    void faceColours_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("red");
        for (QSize size : {kCell, QSize(130, 170)})
            for (Integer card = 0; card < kSlots; ++card)
                QTest::addRow("%s %dx%d", cardName(card), size.width(), size.height())
                    << int(card) << size << (card >= 26);
    }

    void faceColours()
    {
        QFETCH(int, card);
        QFETCH(QSize, size);
        QFETCH(bool, red);
        const QImage face = faceImage(Integer(card), size);
        QCOMPARE(face.size(), size);
        const Census c = census(face);
        const int area = size.width() * size.height();

        // A white card with rounded corners: the very corner pixels stay clear.
        QVERIFY2(c.white > area / 4, qPrintable(QStringLiteral("white pixels: %1").arg(c.white)));
        QVERIFY(qAlpha(face.pixel(0, 0)) < 255);
        QVERIFY(qAlpha(face.pixel(size.width() - 1, size.height() - 1)) < 255);
        QCOMPARE(qAlpha(face.pixel(size.width() / 2, size.height() / 2)), 255);

        if (red) {
            QVERIFY2(c.red > area / 60, qPrintable(QStringLiteral("red pixels: %1").arg(c.red)));
        } else {
            QVERIFY2(c.red <= 2, qPrintable(QStringLiteral("red pixels: %1").arg(c.red)));
            QVERIFY2(c.black > area / 60, qPrintable(QStringLiteral("black pixels: %1").arg(c.black)));
        }
    }

    void facesAllDiffer()
    {
        std::vector<QImage> faces;
        for (Integer card = 0; card < kSlots; ++card)
            faces.push_back(faceImage(card));
        for (int a = 0; a < kSlots; ++a)
            for (int b = a + 1; b < kSlots; ++b)
                QVERIFY2(faces[a] != faces[b], qPrintable(QStringLiteral("%1 looks like %2")
                                                              .arg(QLatin1String(cardName(Integer(a))),
                                                                   QLatin1String(cardName(Integer(b))))));
    }

    // Which card each named face shows, against pictures kept from the drawing as it was
    // checked by eye: suits and ranks swapped, a Nine drawn as a Ten, a wrong court figure
    // all change far more than antialiasing can. With TARNQUILL_WRITE_FACES set the test
    // writes the pictures instead.
    void showsItsCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QSize>("size");
        for (QSize size : kReferenceSizes)
            for (int card : kNamedFaces)
                QTest::addRow("%s %dx%d", cardName(Integer(card)), size.width(), size.height()) << card << size;
    }

    void showsItsCard()
    {
        QFETCH(int, card);
        QFETCH(QSize, size);
        SKIP_WITHOUT_TEST_FONTS();  // the rank characters are Liberation Sans Bold
        const QImage face = faceImage(Integer(card), size);
        const QString path = referencePath(card, size);
        if (qEnvironmentVariableIsSet("TARNQUILL_WRITE_FACES")) {
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(face.save(path));
            QSKIP("reference written");
        }
        const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!reference.isNull(), qPrintable(path));
        QCOMPARE(face.size(), reference.size());
        const int off = pixelsApart(face, reference);
        if (off > 2) {
            const QString saved = QDir::temp().filePath(QFileInfo(path).fileName());
            face.save(saved);
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2 (this face: %3)").arg(off).arg(path, saved)));
        }
    }

    // Pips, indexes and the court panel never touch one another and stay inside the border,
    // from the smallest window to a maximised one on a 4K screen and beyond, for cards of
    // the usual shape and narrower or wider ones.
    void partsStayApart_data()
    {
        QTest::addColumn<qreal>("aspect");  // width over height
        QTest::newRow("cell shape") << 47.0 / 60;
        QTest::newRow("narrow") << 0.66;
        QTest::newRow("wide") << 0.9;
        QTest::newRow("square") << 1.0;
    }

    void partsStayApart()
    {
        QFETCH(qreal, aspect);
        for (qreal width = 24; width <= 420; width += 1.5) {
            const QSizeF size(width, width / aspect);
            for (Integer card = 0; card < kSlots; ++card) {
                const FaceLayout l = faceLayout(size, card);
                const int rank = card % 13 + 1;
                std::vector<QRectF> parts(l.pips.begin(), l.pips.end());
                parts.insert(parts.end(), {l.rank[0], l.rank[1], l.suit[0], l.suit[1]});
                if (rank > 10) {
                    QVERIFY(!l.panel.isEmpty());
                    parts.push_back(l.panel);
                }
                QCOMPARE(int(l.pips.size()), rank == 1 ? 1 : rank <= 10 ? rank : 0);
                const QRectF inside = l.card.adjusted(l.border, l.border, -l.border, -l.border);
                const QString where = QStringLiteral("%1 at %2x%3").arg(QLatin1String(cardName(card))).arg(size.width()).arg(size.height());
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    QVERIFY2(!parts[i].isEmpty() && inside.contains(parts[i]), qPrintable(where));
                    for (std::size_t j = i + 1; j < parts.size(); ++j)
                        QVERIFY2(apart(parts[i], parts[j], 1.0),
                                 qPrintable(QStringLiteral("%1: parts %2 and %3 touch").arg(where).arg(i).arg(j)));
                }
            }
        }
    }

    // At the design size the index and the pips stay large enough to read.
    void legibleAtDesignSize()
    {
        const FaceLayout ten = faceLayout(kCell, 9);
        QVERIFY2(ten.rank[0].height() >= 8.5, qPrintable(QString::number(ten.rank[0].height())));
        QVERIFY2(ten.suit[0].width() >= 5, qPrintable(QString::number(ten.suit[0].width())));
        for (const QRectF& pip : ten.pips)
            QVERIFY2(pip.width() >= 6 && pip.height() >= 6, qPrintable(QStringLiteral("%1x%2").arg(pip.width()).arg(pip.height())));
    }

    void names_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "Ace of Spades";
        QTest::newRow("two of spades") << 1 << "Two of Spades";
        QTest::newRow("king of spades") << 12 << "King of Spades";
        QTest::newRow("ace of clubs") << 13 << "Ace of Clubs";
        QTest::newRow("ten of clubs") << 22 << "Ten of Clubs";
        QTest::newRow("ace of diamonds") << 26 << "Ace of Diamonds";
        QTest::newRow("jack of diamonds") << 36 << "Jack of Diamonds";
        QTest::newRow("ace of hearts") << 39 << "Ace of Hearts";
        QTest::newRow("queen of hearts") << 50 << "Queen of Hearts";
        QTest::newRow("last") << 51 << "King of Hearts";
    }

    void names()
    {
        QFETCH(int, card);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(cardName(Integer(card))), name);
    }

    void pixelRatio_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("cell at 1") << 0 << kCell << 1.0;
        QTest::newRow("cell at 2") << 51 << kCell << 2.0;
        QTest::newRow("large at 2") << 37 << QSize(130, 170) << 2.0;
    }

    void pixelRatio()
    {
        QFETCH(int, card);
        QFETCH(QSize, size);
        QFETCH(qreal, dpr);
        const QImage face = renderCardFace(Integer(card), size, dpr);
        QCOMPARE(face.devicePixelRatio(), dpr);
        QCOMPARE(face.size(), size * dpr);
        QCOMPARE(face.deviceIndependentSize(), QSizeF(size));
        // The sharper face is the same picture: its white share matches the plain one's.
        const Census sharp = census(face.convertToFormat(QImage::Format_ARGB32));
        const Census plain = census(faceImage(Integer(card), size));
        QVERIFY2(qAbs(sharp.white / (dpr * dpr) - plain.white) < plain.white * 0.1,
                 qPrintable(QStringLiteral("white pixels %1 at ratio %2, %3 at 1").arg(sharp.white).arg(dpr).arg(plain.white)));
    }

    void tinySizes_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("plainWhite");  // too small for anything but the blank face
        QTest::newRow("empty") << QSizeF(0, 0) << false;
        QTest::newRow("one pixel") << QSizeF(1, 1) << false;
        QTest::newRow("5x7") << QSizeF(5, 7) << true;
        QTest::newRow("thin") << QSizeF(3, 90) << false;
        QTest::newRow("flat") << QSizeF(90, 3) << false;
        QTest::newRow("just big enough") << QSizeF(8, 8) << false;
        QTest::newRow("fractional") << QSizeF(9.5, 12.25) << false;
        QTest::newRow("narrow") << QSizeF(12, 200) << false;
    }

    // Every card draws at every such size without a fault (the sanitizer build watches the
    // painting); only the blank face has a pixel to check.
    void tinySizes()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, plainWhite);
        QImage image;
        for (Integer card = 0; card < kSlots; ++card)
            image = renderCardFace(card, size);
        if (plainWhite)
            QCOMPARE(image.pixel(int(size.width() / 2), int(size.height() / 2)), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestCardFace)
#include "tst_cardface.moc"
