// The frame cost of a drag across the table: a press on cell 0, mouse moves over every
// cell (several points in each, and one in each gap between neighbours), and a release.
// Each move is timed with the repaint it causes, and the painted area is tallied.
#include "GameWindow.h"
#include "PaintProbe.h"

#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmTarnquill.h"

#include <QtTest>

namespace {

constexpr int kPointsPerCell = 4;
constexpr int kRounds = 25;

} // namespace

class BenchDrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dragAcrossTable();
    void hoverAcrossTable();

private:
    QList<QPoint> path() const;
    QPoint inWindow(int cell, QPoint local) const;

    frmTarnquill* m_w = nullptr;
};

void BenchDrag::initTestCase()
{
    m_w = bench::openDealtGameWindow();
}

void BenchDrag::cleanupTestCase()
{
    delete m_w;
}

QPoint BenchDrag::inWindow(int cell, QPoint local) const
{
    return m_w->cell(cell)->mapTo(m_w, local);
}

// Along each row: kPointsPerCell points inside every cell and one in the gap after it.
QList<QPoint> BenchDrag::path() const
{
    QList<QPoint> points;
    for (int i = 0; i < kSlots; ++i) {
        const QSize s = m_w->cell(i)->size();
        const int y = s.height() / 2;
        for (int k = 0; k < kPointsPerCell; ++k)
            points << inWindow(i, QPoint((2 * k + 1) * s.width() / (2 * kPointsPerCell), y));
        if (!isFirstColumn(Integer(i + 1)) && i + 1 < kSlots)
            points << inWindow(i, QPoint(s.width() + 3, y));  // the teal gap before the next cell
    }
    return points;
}

void BenchDrag::dragAcrossTable()
{
    QWindow* win = m_w->windowHandle();
    QVERIFY(win);
    auto* app = static_cast<bench::TimingApp*>(qApp);
    const QList<QPoint> points = path();
    const QPoint start = inWindow(0, m_w->cell(0)->rect().center());

    bench::PaintProbe probe;
    std::vector<double> moveNs;
    double updateNs = 0;
    long updates = 0;
    for (int round = 0; round < kRounds; ++round) {
        QTest::mousePress(win, Qt::LeftButton, {}, start);
        QCoreApplication::processEvents();
        QCOMPARE(m_w->state().intFromSlot, Integer(0));
        if (round == 1)
            probe.reset();  // the first round warms up
        const double u0 = app->updateNs;
        const long r0 = app->updateRequests;
        for (const QPoint& p : points) {
            const auto t0 = bench::Clock::now();
            QTest::mouseMove(win, p);  // delivers the move, then processes events, paint included
            QCoreApplication::processEvents();
            const double t = bench::nsSince(t0);
            if (round >= 1)
                moveNs.push_back(t);
        }
        if (round >= 1) {
            updateNs += app->updateNs - u0;
            updates += app->updateRequests - r0;
        }
        QCOMPARE(m_w->state().intToSlot, Integer(kSlots - 1));
        QTest::mouseRelease(win, Qt::LeftButton, {}, points.back());
        QCoreApplication::processEvents();
        QCOMPARE(m_w->state().intFromSlot, kNoCard);  // the drop ran
    }
    const double moves = double(points.size()) * (kRounds - 1);
    qInfo().noquote() << QString::asprintf("%lld moves per drag (%d points per cell + the gaps)",
                                           static_cast<long long>(points.size()), kPointsPerCell);
    const bench::Summary s = bench::report("drag move incl. repaint", moveNs, "us");
    qInfo().noquote() << QString::asprintf(
        "update requests per move %.2f, time in them per move %.3f us (%.0f%% of the mean move)",
        double(updates) / moves, updateNs / moves / 1e3, 100.0 * updateNs / moves / s.mean);
    probe.print("painted per drag move", moves);
    const int frameNs = 1000000000 / 60;
    bench::bar("drag move under a 60 Hz frame", s.median, frameNs);
}

// The same path with no button down: what the table costs when the pointer only passes.
void BenchDrag::hoverAcrossTable()
{
    QWindow* win = m_w->windowHandle();
    const QList<QPoint> points = path();
    bench::PaintProbe probe;
    std::vector<double> moveNs;
    for (int round = 0; round < kRounds; ++round) {
        if (round == 1)
            probe.reset();
        for (const QPoint& p : points) {
            const auto t0 = bench::Clock::now();
            QTest::mouseMove(win, p);
            QCoreApplication::processEvents();
            const double t = bench::nsSince(t0);
            if (round >= 1)
                moveNs.push_back(t);
        }
    }
    bench::report("hover move (no drag)", moveNs, "us");
    probe.print("painted per hover move", double(points.size()) * (kRounds - 1));
}

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    bench::TimingApp app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    BenchDrag bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_drag.moc"
