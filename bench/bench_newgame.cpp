// New Game in the real game window, pictures and accessible names included, and what its
// painting costs: the repaint of what it dirtied, a forced full repaint, and the first
// render of the 52 faces at the cells' size.
#include "GameWindow.h"
#include "PaintProbe.h"

#include "game/CardFace.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmCards.h"
#include "game/frmTarnquill.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Drops the rendered faces, so the next paint renders all 52 again.
void dropFaceCache()
{
    if (frmCards::isLoaded())
        delete frmCards::instance();
}

// New Game as the button runs it, on a game that has nothing to rate (a deal number
// above 1 would open the rating's modal box).
void runNewGame(frmTarnquill* w)
{
    w->state().intDealNo = 1;
    w->cmdNew_Click();
}

long g_a11yEvents = 0;
void countA11yEvent(QAccessibleEvent*)
{
    ++g_a11yEvents;
}

constexpr int kSamples = 2000;

} // namespace

class BenchNewGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void coldFirstNewGame();
    void newGameOneByOne();
    void newGameWithA11yActive_data();
    void newGameWithA11yActive();
    void newGame_data();
    void newGame();
    void faces52FirstRender();

private:
    frmTarnquill* m_w = nullptr;
};

void BenchNewGame::initTestCase()
{
    m_w = bench::openGameWindow();
    QCOMPARE(m_w->cell(0)->size(), QSize(47, 60));
    qInfo().noquote() << QString::asprintf("cell size %dx%d, device pixel ratio %.2f", m_w->cell(0)->width(),
                                           m_w->cell(0)->height(), m_w->devicePixelRatioF());
}

void BenchNewGame::cleanupTestCase()
{
    delete m_w;
    dropFaceCache();
}

// The first New Game of a freshly loaded window, with no face rendered yet: the deal with
// its pictures, then the paint that renders 52 faces at the cells' size.
void BenchNewGame::coldFirstNewGame()
{
    constexpr int kRounds = 31;
    std::vector<double> dealNs, paintNs, bothNs;
    bench::PaintProbe probe;
    for (int i = 0; i < kRounds; ++i) {
        m_w = bench::openGameWindow();
        dropFaceCache();
        probe.reset();
        const auto t0 = bench::Clock::now();
        runNewGame(m_w);
        const double dealt = bench::nsSince(t0);
        QCoreApplication::processEvents();
        const double all = bench::nsSince(t0);
        dealNs.push_back(dealt);
        paintNs.push_back(all - dealt);
        bothNs.push_back(all);
    }
    bench::report("cold New Game (no paint)", dealNs, "us");
    bench::report("cold paint (52 first renders)", paintNs, "us");
    bench::report("cold New Game + paint", bothNs, "us");
    probe.print("paint of the last cold New Game");
}

// New Game timed one at a time, with the repaint of what it dirtied kept out of the time
// (it runs between samples, as the event loop would run it).
void BenchNewGame::newGameOneByOne()
{
    runNewGame(m_w);
    QCoreApplication::processEvents();
    std::vector<double> dealNs, paintNs;
    auto* app = static_cast<bench::TimingApp*>(qApp);
    bench::PaintProbe probe;
    for (int i = 0; i < 100 + kSamples; ++i) {
        const auto t0 = bench::Clock::now();
        runNewGame(m_w);
        const double dealt = bench::nsSince(t0);
        if (i == 100)
            probe.reset();
        const auto t1 = bench::Clock::now();
        QCoreApplication::processEvents();
        const double painted = bench::nsSince(t1);
        if (i >= 100) {
            dealNs.push_back(dealt);
            paintNs.push_back(painted);
        }
    }
    const bench::Summary s = bench::report("New Game (no paint)", dealNs, "us");
    bench::report("its repaint (processEvents)", paintNs, "us");
    probe.print("what a New Game repaints", kSamples);
    bench::bar("New Game under 1 ms", s.median, 1e6);
    qInfo().noquote() << QString::asprintf("update requests so far: %ld", app->updateRequests);
}

// The same with accessibility active (a screen reader listening): every renamed cell
// raises a name-changed event. "handler" counts the events in process (Qt's share);
// "bridge" lets the platform's bridge send them on (needs a session and accessibility bus).
void BenchNewGame::newGameWithA11yActive_data()
{
    QTest::addColumn<bool>("bridge");
    QTest::newRow("handler") << false;
    QTest::newRow("bridge") << true;
}

void BenchNewGame::newGameWithA11yActive()
{
    QFETCH(bool, bridge);
    QAccessible::setActive(true);
    if (!QAccessible::isActive())
        QSKIP("this platform has no accessibility bridge; run under xcb with an accessibility bus (README.md)");
    const auto previous = bridge ? nullptr : QAccessible::installUpdateHandler(countA11yEvent);
    runNewGame(m_w);
    QCoreApplication::processEvents();
    g_a11yEvents = 0;
    std::vector<double> dealNs;
    for (int i = 0; i < 100 + kSamples; ++i) {
        const auto t0 = bench::Clock::now();
        runNewGame(m_w);
        const double dealt = bench::nsSince(t0);
        QCoreApplication::processEvents();
        if (i >= 100)
            dealNs.push_back(dealt);
    }
    if (!bridge)
        QAccessible::installUpdateHandler(previous);
    QAccessible::setActive(false);
    const bench::Summary s = bench::report("New Game, a11y active (no paint)", dealNs, "us");
    if (!bridge)
        qInfo().noquote() << QString::asprintf("accessibility events per New Game: %.1f",
                                               double(g_a11yEvents) / (100 + kSamples));
    bench::bar("New Game (a11y) under 1 ms", s.median, 1e6);
}

void BenchNewGame::newGame_data()
{
    QTest::addColumn<QString>("paint");
    QTest::newRow("deal only") << QString();
    QTest::newRow("deal+processEvents") << QStringLiteral("events");
    QTest::newRow("deal+repaint") << QStringLiteral("repaint");
    QTest::newRow("repaint only") << QStringLiteral("repaintOnly");
    QTest::newRow("grab only") << QStringLiteral("grabOnly");
    // Qt's share of the repaint: the same 52 cells dirtied one by one, or the whole window.
    QTest::newRow("update 52 cells+processEvents") << QStringLiteral("cells");
    QTest::newRow("update window+processEvents") << QStringLiteral("window");
}

// QBENCHMARK figures (per-iteration averages; use -median N for a median of N runs).
void BenchNewGame::newGame()
{
    QFETCH(QString, paint);
    runNewGame(m_w);
    QCoreApplication::processEvents();
    if (paint.isEmpty()) {
        QBENCHMARK { runNewGame(m_w); }
    } else if (paint == QLatin1String("events")) {
        QBENCHMARK {
            runNewGame(m_w);
            QCoreApplication::processEvents();
        }
    } else if (paint == QLatin1String("repaint")) {
        QBENCHMARK {
            runNewGame(m_w);
            m_w->repaint();
        }
    } else if (paint == QLatin1String("repaintOnly")) {
        QBENCHMARK { m_w->repaint(); }
    } else if (paint == QLatin1String("cells")) {
        QBENCHMARK {
            for (int i = 0; i < kSlots; ++i)
                m_w->cell(i)->update();
            QCoreApplication::processEvents();
        }
    } else if (paint == QLatin1String("window")) {
        QBENCHMARK {
            m_w->update();
            QCoreApplication::processEvents();
        }
    } else {
        QBENCHMARK {
            const QPixmap shot = m_w->grab();
            Q_UNUSED(shot);
        }
    }
    QCoreApplication::processEvents();
}

// Rendering the 52 faces at the cells' size from nothing: through the hidden card window
// (dropped before each round; the faces render in parallel), and the drawing alone, one
// face after another on this thread.
void BenchNewGame::faces52FirstRender()
{
    const QSize size = m_w->cell(0)->size();
    const qreal dpr = m_w->devicePixelRatioF();
    std::vector<double> viaCards, drawOnly;
    for (int i = 0; i < 20 + 500; ++i) {
        dropFaceCache();
        auto t0 = bench::Clock::now();
        for (Integer card = 0; card < kSlots; ++card)
            frmCards::instance()->face(card, size, dpr, QColor(0, 128, 128));
        const double a = bench::nsSince(t0);

        t0 = bench::Clock::now();
        {
            const FaceStamps stamps(size, dpr);
            for (Integer card = 0; card < kSlots; ++card)
                stamps.face(card);
        }
        const double b = bench::nsSince(t0);
        if (i >= 20) {
            viaCards.push_back(a);
            drawOnly.push_back(b);
        }
    }
    bench::report("52 faces, first render (frmCards)", viaCards, "us");
    bench::report("52 faces, drawing alone", drawOnly, "us");
}

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    bench::TimingApp app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    BenchNewGame bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_newgame.moc"
