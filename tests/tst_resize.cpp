// Resizing the game window: one scale factor for the whole layout, centred in the client
// area; the game untouched; and the faces the cells show while the faces of a new size
// render and once they are ready, whatever happens to the cards meanwhile.
#include "game/CardFace.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/Twips.h"
#include "game/frmCards.h"
#include "game/frmTarnquill.h"
#include "support/Boards.h"
#include "support/DesignLayout.h"
#include "support/TestRandom.h"
#include "support/Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <functional>

using namespace testsupport;

namespace {

const QColor kTeal(0, 128, 128);

// How long a test waits for a render to start or end before it calls it lost: far longer
// than any machine takes, loaded or under a sanitizer, so only a render that never comes fails.
constexpr int kGiveUpMs = 60000;

QImage plain(QImage image)
{
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// What a cell has on the screen once the paints due are done.
QImage shown(TableCell* cell)
{
    QCoreApplication::processEvents();
    QWidget* window = cell->window();
    const QRect r(cell->mapTo(window, QPoint(0, 0)), cell->size());
    return plain(window->screen()->grabWindow(window->winId(), r.x(), r.y(), r.width(), r.height()).toImage());
}

// The face of `card` drawn for a cell of `size`, or the bare table for no card.
QImage crisp(Integer card, QSize size, qreal dpr)
{
    if (card == kNoCard) {
        QImage table(size * dpr, QImage::Format_RGB32);
        table.fill(kTeal);
        return table;
    }
    return plain(renderCardFace(card, size, dpr, kTeal));
}

// The face of `card` drawn for a cell of `from`, stretched over a cell of `to` as a stand-in.
QImage stretched(Integer card, QSize from, QSize to, qreal dpr)
{
    QImage out(to * dpr, QImage::Format_RGB32);
    out.setDevicePixelRatio(dpr);
    QPainter p(&out);
    p.drawImage(QRect(QPoint(0, 0), to), renderCardFace(card, from, dpr, kTeal));
    p.end();
    return plain(out);
}

// Holds the face render of the faces' window while both live: a render that starts meanwhile
// stays running, and none of its faces is ready, until release.
class RenderHold {
public:
    RenderHold() : m_cards(frmCards::instance()) { m_cards->holdRendering(true); }
    ~RenderHold() { release(); }
    RenderHold(const RenderHold&) = delete;
    RenderHold& operator=(const RenderHold&) = delete;

    void release()
    {
        if (m_cards)
            m_cards->holdRendering(false);
        m_cards.clear();
    }

private:
    QPointer<frmCards> m_cards;
};

} // namespace

class TestResize : public QObject {
    Q_OBJECT

    frmTarnquill* w = nullptr;

    QWidget* table() const { return childOf<QWidget>(w, QStringLiteral("table")); }
    qreal dpr() const { return w->devicePixelRatioF(); }

    // Resizes the window so its client area below the menu bar is `client`.
    void resizeClient(QSize client)
    {
        w->resize(client + (w->size() - table()->size()));
        QCoreApplication::processEvents();
        QCOMPARE(table()->size(), client);
    }

    // Runs the event loop until the render of the faces for the window's present size starts.
    bool waitForRender()
    {
        QElapsedTimer t;
        t.start();
        while (!frmCards::instance()->renderRunning() && t.elapsed() < kGiveUpMs)
            QCoreApplication::processEvents();
        return frmCards::instance()->renderRunning();
    }

    static bool settled() { return !frmCards::instance()->isRendering(); }

    // Names the first cell that does not show what `expected` draws for it, `what` said of it.
    QString shownFault(const std::function<QImage(const TableCell*)>& expected, const QString& what)
    {
        for (int i = 0; i < kSlots; ++i) {
            TableCell* c = w->cell(i);
            if (shown(c) != expected(c))
                return QStringLiteral("cell %1 (%2 at %3x%4) does not show %5")
                    .arg(i)
                    .arg(c->accessibleName())
                    .arg(c->width())
                    .arg(c->height())
                    .arg(what);
        }
        return {};
    }

    // Names the first cell that does not show the crisp face of its card.
    QString crispFault()
    {
        return shownFault([&](const TableCell* c) { return crisp(c->picture(), c->size(), dpr()); },
                          QStringLiteral("its crisp face"));
    }

    // Names the first cell that does not show its card's face of `from` stretched over it
    // (the bare table for no card), as it does while its own size's faces render.
    QString standInFault(QSize from)
    {
        return shownFault(
            [&](const TableCell* c) {
                return c->picture() == kNoCard ? crisp(kNoCard, c->size(), dpr())
                                               : stretched(c->picture(), from, c->size(), dpr());
            },
            QStringLiteral("the face of %1x%2 stretched").arg(from.width()).arg(from.height()));
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        setEndProgramHandler([] {});
        w = frmTarnquill::load(std::make_unique<SeededRandom>(5));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->cmdNew_Click();
        QCoreApplication::processEvents();
        QCOMPARE(table()->size(), QSize(707, 333));
        // The first deal paints crisp faces straight away.
        QVERIFY(settled());
        QCOMPARE(crispFault(), QString());
    }

    void cleanupTestCase()
    {
        delete w;
        setEndProgramHandler({});
    }

    // Each size in turn, from the one before: the layout follows one factor, the smaller of
    // the two ratios, centred; the game is untouched; stand-ins until the new faces are ready.
    void layoutFollowsOneFactor_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<bool>("ready");  // the faces of this size are kept from before
        QTest::newRow("design") << QSize(707, 333) << 1.0 << QPointF(0, 0) << true;
        QTest::newRow("twice") << QSize(1414, 666) << 2.0 << QPointF(0, 0) << false;
        QTest::newRow("wide") << QSize(1600, 500) << 1.501502 << QPointF(269.219, 0) << false;
        QTest::newRow("tall") << QSize(800, 900) << 1.131542 << QPointF(0, 261.598) << false;
        QTest::newRow("full hd") << QSize(1920, 1047) << 2.7157 << QPointF(0, 71.336) << false;
        QTest::newRow("smallest") << QSize(354, 167) << 0.500708 << QPointF(0, 0.132) << false;
        // Only the faces shown and those of the size before are kept.
        QTest::newRow("back to design") << QSize(707, 333) << 1.0 << QPointF(0, 0) << false;
    }

    void layoutFollowsOneFactor()
    {
        QFETCH(QSize, client);
        QFETCH(double, factor);
        QFETCH(QPointF, origin);
        QFETCH(bool, ready);
        const GameState before = w->state();
        std::array<Integer, kSlots> pictures;
        for (int i = 0; i < kSlots; ++i)
            pictures[i] = w->cell(i)->picture();

        RenderHold hold;
        resizeClient(client);
        for (const ControlRect& c : designLayout()) {
            const QRect d = twips::rect(c.left, c.top, c.width, c.height);
            const QRect want(qRound(origin.x() + d.x() * factor), qRound(origin.y() + d.y() * factor),
                             qRound(d.width() * factor), qRound(d.height() * factor));
            const QRect got = childOf<QWidget>(table(), c.name)->geometry();
            QVERIFY2(qAbs(got.left() - want.left()) <= 1 && qAbs(got.top() - want.top()) <= 1
                         && qAbs(got.width() - want.width()) <= 1 && qAbs(got.height() - want.height()) <= 1,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, want %6,%7 %8x%9")
                                    .arg(c.name).arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                                    .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height())));
        }
        // The cards keep one size and their shape.
        for (int i = 1; i < kSlots; ++i)
            QCOMPARE(w->cell(i)->size(), w->cell(0)->size());
        const qreal points = childOf<QLabel>(table(), QStringLiteral("lblThrows"))->font().pointSizeF();
        QVERIFY2(qAbs(points - 12 * factor) < 0.01, qPrintable(QStringLiteral("deal label at %1 points").arg(points)));

        const GameState& after = w->state();
        QCOMPARE(after.intBoard, before.intBoard);
        QCOMPARE(after.intKeep, before.intKeep);
        QCOMPARE(after.intDealNo, before.intDealNo);
        for (int i = 0; i < kSlots; ++i)
            QCOMPARE(w->cell(i)->picture(), pictures[i]);

        // Faces kept from before show at once. A new size shows stand-ins while its faces
        // render (held here), then the crisp faces.
        const QSize cell = w->cell(0)->size();
        QCOMPARE(frmCards::instance()->hasFaces(cell, dpr()), ready);
        QCOMPARE(settled(), ready);
        QCOMPARE(shown(w->cell(0)) == crisp(w->cell(0)->picture(), cell, dpr()), ready);
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        QVERIFY(frmCards::instance()->hasFaces(cell, dpr()));
        QCOMPARE(crispFault(), QString());
    }

    // A render that a newer size overtakes is dropped: its faces are never taken in, and
    // the cells end with the faces of the newer size.
    void newerSizeOvertakesRender()
    {
        resizeClient(QSize(707, 333));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        RenderHold hold;
        resizeClient(QSize(2000, 940));
        const QSize overtaken = w->cell(0)->size();
        QVERIFY(waitForRender());
        resizeClient(QSize(1300, 600));
        const QSize newer = w->cell(0)->size();
        QVERIFY(newer != overtaken);
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        QVERIFY(!frmCards::instance()->hasFaces(overtaken, dpr()));
        QVERIFY(frmCards::instance()->hasFaces(newer, dpr()));
        QCOMPARE(crispFault(), QString());
    }

    // A move and a deal made while faces render: the cells show the cards they now hold,
    // as stand-ins at once and crisp once the render is done.
    void cardsChangeWhileRendering()
    {
        resizeClient(QSize(707, 333));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        putBoard(*w, boardWith({{slot(0, 0), kGap}, {slot(0, 5), card(0, 2)}}, {card(0, 1)}));
        QCoreApplication::processEvents();

        const QSize design = w->cell(0)->size();
        RenderHold hold;
        resizeClient(QSize(850, 400));  // near enough the design size for its faces to stand in
        const QSize cell = w->cell(0)->size();
        QVERIFY(waitForRender());
        QVERIFY(w->rules().mouseDown(Integer(slot(0, 5)), GameRules::kLeftButton));
        w->rules().dragOver(Integer(slot(0, 0)));
        w->rules().dragDrop();
        QCOMPARE(w->cell(slot(0, 0))->picture(), card(0, 2));
        QCOMPARE(w->cell(slot(0, 5))->picture(), kNoCard);
        // The stand-in is the design size's face of the card just moved.
        QVERIFY(!frmCards::instance()->hasFaces(cell, dpr()));
        QCOMPARE(shown(w->cell(slot(0, 0))), stretched(card(0, 2), design, cell, dpr()));
        QCOMPARE(shown(w->cell(slot(0, 5))), crisp(kNoCard, cell, dpr()));
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        QCOMPARE(crispFault(), QString());

        RenderHold again;
        resizeClient(QSize(1300, 600));
        QVERIFY(waitForRender());
        const GameState before = w->state();
        w->rules().deal();
        QVERIFY(w->state().intBoard != before.intBoard);
        QCOMPARE(cellFault(*w), QString());
        // The faces of the size before stand in for the cards the deal put down.
        QVERIFY(!frmCards::instance()->hasFaces(w->cell(0)->size(), dpr()));
        QCOMPARE(standInFault(cell), QString());
        again.release();
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kGiveUpMs);
        QCOMPARE(crispFault(), QString());
    }

    // The faces' window goes while a render runs: its workers stop first, and nothing of
    // theirs lands afterwards (the sanitizer build watches). The next paint loads it again.
    // A render still running when the application ends stops with it.
    void cardsWindowGoesWhileRendering()
    {
        RenderHold hold;
        resizeClient(QSize(1800, 850));
        QVERIFY(waitForRender());
        delete frmCards::instance();
        QVERIFY(!frmCards::isLoaded());
        QTest::qWait(20);
        for (int i = 0; i < kSlots; ++i)
            w->cell(i)->update();
        QCoreApplication::processEvents();
        QVERIFY(frmCards::isLoaded());
        QVERIFY(settled());
        QCOMPARE(crispFault(), QString());

        // Held until the application goes, and let go just before the faces' window stops its
        // renders (post routines run latest first): the render is running, its workers free
        // to draw, as the application ends.
        frmCards::instance()->holdRendering(true);
        resizeClient(QSize(1900, 900));
        QVERIFY(waitForRender());
        qAddPostRoutine([] {
            if (!frmCards::isLoaded() || !frmCards::instance()->renderRunning())
                qFatal("no render running as the application ends");
            frmCards::instance()->holdRendering(false);
        });
    }
};

QTEST_MAIN(TestResize)
#include "tst_resize.moc"
