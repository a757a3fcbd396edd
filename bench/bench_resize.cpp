// A live resize of the game window after a deal: the GUI thread's work for each step (the
// layout and the paint that follows it) and how long after the last step the cells show
// faces rendered for their new size. The window grows in steps, one frame of 60 Hz apart,
// to 1920 x 1080 logical pixels; the run is made at pixel ratio 1 and again at 2. The same
// steps, round for round in turn with the game's, resize a floor: the bare window with cells
// that blit a ready picture of their size, what Qt and the window system cost on their own.
// It also times the drawing of the 52 faces at a few sizes.
#include "BareWindow.h"
#include "BenchSupport.h"
#include "GameWindow.h"

#include "game/AutoResizer.h"
#include "game/CardFace.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmCards.h"
#include "game/frmTarnquill.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr QSize kStart(1600, 900);
constexpr QSize kEnd(1920, 1080);
constexpr int kSteps = 12;
constexpr int kRounds = 16;  // the first one warms up and is not counted
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kFloorBar = 1.2;  // a step may take this many times the floor's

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

// "BAR <what> met|missed (ratio <x>, bar <y>)", likewise.
void barRatio(const QString& what, double ratio, double limit)
{
    const QString line = QStringLiteral("BAR %1 %2 (ratio %3, bar %4)\n")
                             .arg(what, ratio <= limit ? QStringLiteral("met") : QStringLiteral("missed"))
                             .arg(ratio, 0, 'f', 2)
                             .arg(limit);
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

// A cell of the floor window: blits a picture made for its size and pixel ratio, made the
// first time the cell shows that size (in the round that is not counted) and kept.
class FloorCell : public QWidget {
public:
    FloorCell(int index, long& paints, QWidget* parent) : QWidget(parent), m_index(index), m_paints(paints)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    bool paintedAtSize() const { return m_painted == size(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++m_paints;
        m_painted = size();
        const qreal dpr = devicePixelRatioF();
        const QSize pixels(qCeil(width() * dpr), qCeil(height() * dpr));
        QImage& image = m_pictures[{pixels.width(), pixels.height()}];
        if (image.isNull()) {
            // Opaque, as the game's faces are; one colour per cell, so 52 pictures are read.
            image = QImage(pixels, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(m_index * 7 % 360, 60, 240));
            image.setDevicePixelRatio(dpr);
        }
        QPainter(this).drawImage(QPoint(0, 0), image);
    }

private:
    int m_index;
    long& m_paints;
    QSize m_painted;
    std::map<std::pair<int, int>, QImage> m_pictures;
};

// The floor: the bare window in the state the game window is in after a deal (all buttons
// on, the deal label showing), whose controls follow one scale factor as the game's do:
// places, sizes and fonts, the smaller of the width and height ratios, centred.
class FloorWindow : public QMainWindow {
public:
    FloorWindow()
    {
        const bare::Controls c = bare::fill(*this, [this](int i, QWidget* table) -> QWidget* {
            if (i >= kSlots)
                return new QWidget(table);
            auto* cell = new FloorCell(i, paints, table);
            m_cells.push_back(cell);
            return cell;
        });
        for (QPushButton* b : c.buttons)
            b->setEnabled(true);
        c.label->setText(QStringLiteral("1st of 3 Tries"));
        c.label->show();
        // The game's own layout control: the floor lays out exactly as the game does.
        auto* resizer = new AutoResizer(c.table, bare::designClient());
        resizer->capture();
    }

    long paints = 0;
    bool allPainted() const
    {
        return std::all_of(m_cells.begin(), m_cells.end(), [](const FloorCell* c) { return c->paintedAtSize(); });
    }
    QSize cellSize() const { return m_cells.front()->size(); }

private:
    std::vector<FloorCell*> m_cells;
};

// The figures of the counted steps of one window.
struct Steps {
    std::vector<double> wallNs, cpuNs;
    long paints = 0;
    long faults = 0;
};

// Puts `w` on show, alone: at pixel ratio 2 either window fills the screen.
void showAlone(QWidget* w, QWidget* other)
{
    if (other->isVisible())
        other->hide();
    if (!w->isVisible()) {
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qFatal("a benchmark window was not exposed");
    }
}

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
    bool waitForFloor();
    bench::Clock::time_point resizeRound(QWidget* w, const long& paints, Steps* counted);
    QSize cellSize() const { return m_w->cell(0)->size(); }

    frmTarnquill* m_w = nullptr;
    std::unique_ptr<FloorWindow> m_floor;
    CellPaints m_paints;
};

void BenchResize::initTestCase()
{
    m_w = bench::openDealtGameWindow();
    QVERIFY(frmCards::isLoaded());
    // Both windows in the screen's top left corner, so that at 1920 x 1080 either stands on
    // the screen whole (at pixel ratio 2 it fills a screen of 3840 x 2160) and the window
    // system draws all of it.
    const QPoint corner = m_w->screen()->geometry().topLeft();
    m_w->move(corner);
    m_floor = std::make_unique<FloorWindow>();
    m_floor->move(corner);
    qInfo().noquote() << QString::asprintf("device pixel ratio %.2f, %d render threads", m_w->devicePixelRatioF(),
                                           QThread::idealThreadCount() - 1);
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (factor > 0 && !qFuzzyCompare(m_w->devicePixelRatioF(), factor))
        qWarning("the platform adds a scale factor of its own to QT_SCALE_FACTOR=%g (an X server's Xft.dpi?)", factor);
}

void BenchResize::cleanupTestCase()
{
    m_floor.reset();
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

// Runs the event loop until every cell of the floor has painted at its size, or 5 s pass.
bool BenchResize::waitForFloor()
{
    QDeadlineTimer deadline(5000);
    while (!m_floor->allPainted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return m_floor->allPainted();
}

// One round of the live resize of `w`, from the start size to the end in kSteps steps; the
// steps are recorded in `counted` unless it is null. `paints` counts the cells' paints.
// Returns when the last step ended.
bench::Clock::time_point BenchResize::resizeRound(QWidget* w, const long& paints, Steps* counted)
{
    bench::Clock::time_point end;
    for (int k = 1; k <= kSteps; ++k) {
        const QSize size = kStart + (kEnd - kStart) * k / kSteps;
        const long paints0 = paints;
        const long faults0 = threadPageFaults();
        const double cpu0 = threadCpuNs();
        const auto t0 = bench::Clock::now();
        w->resize(size);
        QCoreApplication::processEvents();
        end = bench::Clock::now();
        const double cpu = threadCpuNs() - cpu0;
        if (counted) {
            counted->wallNs.push_back(std::chrono::duration<double, std::nano>(end - t0).count());
            counted->cpuNs.push_back(cpu);
            counted->paints += paints - paints0;
            counted->faults += threadPageFaults() - faults0;
        }
        // The rest of the frame, as the event loop would spend it before the next step.
        if (k < kSteps)
            while (bench::Clock::now() - t0 < kFrame)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return end;
}

void BenchResize::liveResize()
{
    const qreal dpr = m_w->devicePixelRatioF();
    Steps game, floor;
    std::vector<double> crispNs;
    // Rounds of the game and of the floor take turns, so that a change in the machine's load
    // weighs on both alike.
    for (int round = 0; round < kRounds; ++round) {
        showAlone(m_w, m_floor.get());
        m_w->resize(kStart);
        QVERIFY(waitForCrisp());
        const auto end = resizeRound(m_w, m_paints.count, round > 0 ? &game : nullptr);
        QVERIFY2(waitForCrisp(), "the faces for the last size never came");
        if (round > 0)
            crispNs.push_back(bench::nsSince(end));

        showAlone(m_floor.get(), m_w);
        m_floor->resize(kStart);
        QVERIFY(waitForFloor());
        resizeRound(m_floor.get(), m_floor->paints, round > 0 ? &floor : nullptr);
        QVERIFY(waitForFloor());
    }
    QCOMPARE(m_w->size(), kEnd);
    QCOMPARE(m_floor->cellSize(), cellSize());
    const double steps = double(game.wallNs.size());
    qInfo().noquote() << QString::asprintf("cells %dx%d at the end; per step %.1f cell paints, %.0f page faults",
                                           cellSize().width(), cellSize().height(), double(game.paints) / steps,
                                           double(game.faults) / steps);
    const QString at = QStringLiteral("%1x%2 dpr %3").arg(kEnd.width()).arg(kEnd.height()).arg(dpr);
    const bench::Summary step = bench::report("resize step, wall clock", game.wallNs, "ms");
    const bench::Summary stepCpu = bench::report("resize step, GUI thread's CPU", game.cpuNs, "ms");
    const bench::Summary crisp = bench::report("crisp faces after the last step", crispNs, "ms");
    barMs(QStringLiteral("resize step at %1 on the UI thread").arg(at), step.median, dpr > 1 ? 10 : 4);
    if (dpr > 1)
        barMs(QStringLiteral("crisp faces after the last step at %1").arg(at), crisp.median, 100);

    qInfo().noquote() << QString::asprintf("floor on %s: per step %.1f cell paints, %.0f page faults",
                                           qPrintable(QGuiApplication::platformName()),
                                           double(floor.paints) / steps, double(floor.faults) / steps);
    const bench::Summary floorStep = bench::report("floor step, wall clock", floor.wallNs, "ms");
    const bench::Summary floorCpu = bench::report("floor step, GUI thread's CPU", floor.cpuNs, "ms");
    qInfo().noquote() << QString::asprintf("resize step / floor step: wall clock %.2f, GUI thread's CPU %.2f",
                                           step.median / floorStep.median, stepCpu.median / floorCpu.median);
    barRatio(QStringLiteral("resize step vs floor at %1 on %2").arg(at, QGuiApplication::platformName()),
             step.median / floorStep.median, kFloorBar);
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
