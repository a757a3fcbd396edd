// A live resize of the game window after a deal: the GUI thread's work for each step (the
// layout and the paint that follows it) and how long after the last step the cells show
// faces rendered for their new size. The window grows in steps, one frame of 60 Hz apart,
// to 1920 x 1080 logical pixels; the run is made at pixel ratio 1 and again at 2.
// It also times the drawing of the 52 faces at a few sizes.
#include "BenchSupport.h"
#include "GameWindow.h"

#include "game/CardFace.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmCards.h"
#include "game/frmTarnquill.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr QSize kStart(1600, 900);
constexpr QSize kEnd(1920, 1080);
constexpr int kSteps = 12;
constexpr int kRounds = 16;  // the first one warms up and is not counted
constexpr auto kFrame = std::chrono::microseconds(16667);

// "BAR <what> met|missed (median <x> ms, bar <y> ms)", a line of its own on standard output
// with nothing before it, so that scripts can read it.
void barMs(const QString& what, double medianNs, double limitMs)
{
    const QString line = QStringLiteral("BAR %1 %2 (median %3 ms, bar %4 ms)\n")
                             .arg(what, medianNs / 1e6 <= limitMs ? QStringLiteral("met") : QStringLiteral("missed"))
                             .arg(medianNs / 1e6, 0, 'f', 3)
                             .arg(limitMs);
    std::fflush(stdout);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// CPU time of the calling thread: the work of a step without the time the thread waits for
// a core on a busy machine.
double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Minor page faults of the calling thread so far: fresh memory the kernel had to map.
long threadPageFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// Watches the paints of the table's cells: how many, and whether each cell's latest paint
// showed the faces rendered for its size rather than scaled stand-ins.
class CellPaints : public QObject {
public:
    CellPaints() { qApp->installEventFilter(this); }
    ~CellPaints() override { qApp->removeEventFilter(this); }

    long count = 0;
    bool allCrisp() const { return std::all_of(m_crisp.begin(), m_crisp.end(), [](bool c) { return c; }); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* cell = qobject_cast<TableCell*>(watched); cell && cell->index() < kSlots) {
                ++count;
                m_crisp[cell->index()] =
                    frmCards::isLoaded() && frmCards::instance()->hasFaces(cell->size(), cell->devicePixelRatioF());
            }
        }
        return false;
    }

private:
    std::array<bool, kSlots> m_crisp{};
};

} // namespace

class BenchResize : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void liveResize();
    void drawing52_data();
    void drawing52();

private:
    bool waitForCrisp();
    QSize cellSize() const { return m_w->cell(0)->size(); }

    frmTarnquill* m_w = nullptr;
    CellPaints m_paints;
};

void BenchResize::initTestCase()
{
    m_w = bench::openDealtGameWindow();
    QVERIFY(frmCards::isLoaded());
    qInfo().noquote() << QString::asprintf("device pixel ratio %.2f, %d render threads", m_w->devicePixelRatioF(),
                                           QThread::idealThreadCount() - 1);
}

void BenchResize::cleanupTestCase()
{
    delete m_w;
}

// Runs the event loop until the cells have painted the faces of their size, or 5 s pass.
bool BenchResize::waitForCrisp()
{
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [&] { timedOut = true; });
    deadline.start(5000);
    const auto crisp = [&] { return m_paints.allCrisp() && !frmCards::instance()->isRendering(); };
    while (!crisp() && !timedOut)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return crisp();
}

void BenchResize::liveResize()
{
    const qreal dpr = m_w->devicePixelRatioF();
    std::vector<double> stepNs, stepCpuNs, crispNs;
    long stepPaints = 0;
    long stepFaults = 0;
    for (int round = 0; round < kRounds; ++round) {
        m_w->resize(kStart);
        QVERIFY(waitForCrisp());
        bench::Clock::time_point end;
        for (int k = 1; k <= kSteps; ++k) {
            const QSize size = kStart + (kEnd - kStart) * k / kSteps;
            const long paints = m_paints.count;
            const long faults0 = threadPageFaults();
            const double cpu0 = threadCpuNs();
            const auto t0 = bench::Clock::now();
            m_w->resize(size);
            QCoreApplication::processEvents();
            end = bench::Clock::now();
            const double cpu = threadCpuNs() - cpu0;
            if (round > 0) {
                stepNs.push_back(std::chrono::duration<double, std::nano>(end - t0).count());
                stepCpuNs.push_back(cpu);
                stepPaints += m_paints.count - paints;
                stepFaults += threadPageFaults() - faults0;
            }
            // The rest of the frame, as the event loop would spend it before the next step.
            if (k < kSteps)
                while (bench::Clock::now() - t0 < kFrame)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QVERIFY2(waitForCrisp(), "the faces for the last size never came");
        if (round > 0)
            crispNs.push_back(bench::nsSince(end));
    }
    QCOMPARE(m_w->size(), kEnd);
    qInfo().noquote() << QString::asprintf("cells %dx%d at the end; per step %.1f cell paints, %.0f page faults",
                                           cellSize().width(), cellSize().height(),
                                           double(stepPaints) / double(stepNs.size()),
                                           double(stepFaults) / double(stepNs.size()));
    const QString at = QStringLiteral("%1x%2 dpr %3").arg(kEnd.width()).arg(kEnd.height()).arg(dpr);
    const bench::Summary step = bench::report("resize step, wall clock", stepNs, "ms");
    bench::report("resize step, GUI thread's CPU", stepCpuNs, "ms");
    const bench::Summary crisp = bench::report("crisp faces after the last step", crispNs, "ms");
    barMs(QStringLiteral("resize step at %1 on the UI thread").arg(at), step.median, dpr > 1 ? 10 : 4);
    if (dpr > 1)
        barMs(QStringLiteral("crisp faces after the last step at %1").arg(at), crisp.median, 100);
}

void BenchResize::drawing52_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("47x60 dpr 1") << QSize(47, 60) << 1.0;
    QTest::newRow("128x165 dpr 1") << QSize(128, 165) << 1.0;
    QTest::newRow("128x165 dpr 2") << QSize(128, 165) << 2.0;
    QTest::newRow("256x330 dpr 2") << QSize(256, 330) << 2.0;
}

// The 52 faces of a size from nothing: drawn one after another on this thread, and rendered
// as the game does, in parallel with this thread lending a hand.
void BenchResize::drawing52()
{
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    if (m_w->devicePixelRatioF() != 1.0)
        QSKIP("drawing times are taken in the run at ratio 1");
    std::vector<double> oneThread, parallel;
    for (int i = 0; i < 3 + 20; ++i) {
        auto t0 = bench::Clock::now();
        {
            const FaceStamps stamps(size, dpr);
            for (Integer card = 0; card < kSlots; ++card)
                stamps.face(card);
        }
        const double a = bench::nsSince(t0);

        delete frmCards::instance();  // no faces of any size: the next read renders them at once
        t0 = bench::Clock::now();
        frmCards::instance()->face(0, size, dpr, QColor(0, 128, 128));
        const double b = bench::nsSince(t0);
        if (i >= 3) {
            oneThread.push_back(a);
            parallel.push_back(b);
        }
    }
    const QString what = QStringLiteral("52 faces %1x%2 dpr %3").arg(size.width()).arg(size.height()).arg(dpr);
    bench::report(qPrintable(what + QStringLiteral(", one thread")), oneThread, "ms");
    bench::report(qPrintable(what + QStringLiteral(", parallel")), parallel, "ms");
}

// Without QT_SCALE_FACTOR the benchmark runs itself twice, at pixel ratio 1 and 2.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        int status = 0;
        for (const char* factor : {"1", "2"}) {
            qputenv("QT_SCALE_FACTOR", factor);
            status |= QProcess::execute(QString::fromLocal8Bit(argv[0]), args);
        }
        return status;
    }
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    BenchResize bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_resize.moc"
