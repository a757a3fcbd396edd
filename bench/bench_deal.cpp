// The rules alone: a deal that draws all 52 cards, on a plain state with no window, and
// the random draw underneath it.
#include "BenchSupport.h"

#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "support/RecordingView.h"
#include "support/TestRandom.h"

#include <QtTest>

namespace {

using testsupport::NullView;
using CountingRandom = testsupport::CountingClockRandom;  // counts draws, kept out of the timed runs

// What New Game does before its deal when there is no game to rate.
void freshTable(GameState& s)
{
    s.intBoard.fill(kNoCard);
    s.intDealNo = 1;
}

volatile int g_sink;

} // namespace

class BenchDeal : public QObject {
    Q_OBJECT
private slots:
    void deal();
    void newGameRules();
    void randomInt();
    void reseedFromClock();
    void draw();
    void dealPerDealMedian();
};

void BenchDeal::deal()
{
    GameState s;
    NullView view;
    ClockRandom random;
    GameRules rules(s, view, random);
    QBENCHMARK {
        freshTable(s);
        rules.deal();
    }
    QCOMPARE(s.intDealNo, Integer(2));
}

void BenchDeal::newGameRules()
{
    GameState s;
    NullView view;
    ClockRandom random;
    GameRules rules(s, view, random);
    QBENCHMARK {
        s.intDealNo = 1;  // no game to rate, so no message box
        rules.cmdNew_Click();
    }
}

void BenchDeal::randomInt()
{
    GameState s;
    NullView view;
    ClockRandom random;
    GameRules rules(s, view, random);
    const Integer lo = 0;
    const Integer hi = 51;
    int sum = 0;
    QBENCHMARK {
        sum += rules.RandomInt(lo, hi);
    }
    g_sink = sum;
}

void BenchDeal::reseedFromClock()
{
    ClockRandom random;
    QBENCHMARK {
        random.reseedFromClock();
    }
    g_sink = int(random.draw() * 2);
}

void BenchDeal::draw()
{
    ClockRandom random;
    double sum = 0;
    QBENCHMARK {
        sum += random.draw();
    }
    g_sink = int(sum);
}

// QBENCHMARK gives the mean over many deals; this times deals one by one for the median
// and the tail (the last slots of a deal may need many redraws in a row).
void BenchDeal::dealPerDealMedian()
{
    constexpr int kWarmUp = 1000;
    constexpr int kDeals = 20000;
    {
        GameState s;
        NullView view;
        CountingRandom random;
        GameRules rules(s, view, random);
        std::vector<double> draws;
        draws.reserve(kDeals);
        for (int i = 0; i < kDeals; ++i) {
            freshTable(s);
            random.resetCounts();
            rules.deal();
            draws.push_back(double(random.draws()));
        }
        const bench::Summary d = bench::summarise(draws);
        qInfo().noquote() << QString::asprintf(
            "draws (RandomInt calls) per deal:  median %.0f  mean %.1f  p90 %.0f  p99 %.0f  max %.0f  (n=%zu)",
            d.median, d.mean, d.p90, d.p99, d.max, d.n);
    }
    GameState s;
    NullView view;
    ClockRandom random;
    GameRules rules(s, view, random);
    std::vector<double> ns;
    ns.reserve(kDeals);
    for (int i = 0; i < kWarmUp + kDeals; ++i) {
        freshTable(s);
        const auto t0 = bench::Clock::now();
        rules.deal();
        const double t = bench::nsSince(t0);
        if (i >= kWarmUp)
            ns.push_back(t);
    }
    const bench::Summary sum = bench::report("deal of 52 (one at a time)", ns, "us");
    bench::bar("deal under 20 us", sum.median, 20000);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchDeal bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_deal.moc"
