// The deal: kept runs, the random fill, the deal counter, label and buttons.
#include "game/GameRules.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmTarnquill.h"
#include "support/Boards.h"
#include "support/ModalBox.h"
#include "support/RecordingView.h"
#include "support/StepLog.h"
#include "support/TestRandom.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <random>

using namespace testsupport;

namespace {

QList<int> toList(const Board& b) { return QList<int>(b.begin(), b.end()); }
Board toBoard(const QList<int>& l)
{
    Board b;
    std::copy(l.begin(), l.end(), b.begin());
    return b;
}
std::set<int> toSet(const QList<int>& l) { return std::set<int>(l.begin(), l.end()); }
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

// A random starting table: a shuffled deck, or 48 cards and four gaps as Clear Aces and
// moves leave it; some get runs planted at first cells so that long runs come up often.
Board randomTable(std::mt19937_64& gen, int kind)
{
    Board b = sortedBoard();
    std::shuffle(b.begin(), b.end(), gen);
    if (kind % 2 == 1) {
        for (Integer& c : b)
            if (isAce(c))
                c = kGap;
    }
    if (kind >= 2) {
        std::uniform_int_distribution<int> row(0, 3), suit(0, 3), len(1, 13);
        for (int n = std::uniform_int_distribution<int>(1, 4)(gen); n > 0; --n) {
            const int at = row(gen) * kColumns;
            const int first = suit(gen) * 13 + 1;
            const int length = std::min(len(gen), kSlots - at);
            for (int k = 0; k < length; ++k) {
                const Integer c = Integer(first + k > 51 ? kGap : first + k);
                const auto pos = std::find(b.begin(), b.end(), c) - b.begin();
                if (pos == kSlots)
                    break;  // a cleared Ace: the run ends at a gap
                std::swap(b[at + k], b[pos]);
            }
        }
    }
    return b;
}

} // namespace

class TestDeal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        setEndProgramHandler([] {});
    }

    // Each fixture: the table before a Shuffle and exactly the slots the deal keeps.
    void keptRuns_data()
    {
        QTest::addColumn<QList<int>>("board");
        QTest::addColumn<QList<int>>("kept");

        QTest::newRow("Two outside the first column")
            << toList(boardWith({{5, 1}, {6, 2}, {7, 3}, {8, 4}})) << QList<int>{};
        QTest::newRow("first cell a Three")
            << toList(boardWith({{13, 15}, {14, 16}, {15, 17}})) << QList<int>{};
        QTest::newRow("first cell an Ace, the row in sequence")
            << toList(boardWith({{26, 26}, {27, 27}, {28, 28}, {29, 29}})) << QList<int>{};
        QTest::newRow("every cell in card order, Aces first")
            << toList(sortedBoard()) << QList<int>{};
        QTest::newRow("first cell a gap")
            << toList(boardWith({{0, kGap}, {1, 1}, {2, 2}, {3, 3}, {20, kGap}, {30, kGap}, {40, kGap}}, kAceCards))
            << QList<int>{};
        QTest::newRow("New Game's table of -1") << QList<int>(kSlots, kNoCard) << QList<int>{};
        QTest::newRow("a lone Two") << toList(boardWith({{39, 40}})) << QList<int>{39};
        QTest::newRow("14 15 17 keeps two")
            << toList(boardWith({{13, 14}, {14, 15}, {15, 17}})) << QList<int>{13, 14};
        QTest::newRow("runs in two rows")
            << toList(boardWith({{0, 27}, {1, 28}, {2, 29}, {26, 1}, {27, 2}}))
            << QList<int>{0, 1, 2, 26, 27};

        // Hearts Two..King in the bottom row, the gap in the last slot: the gap is not kept.
        QTest::newRow("Hearts run, gap in slot 51")
            << toList(boardWith(run(39, 40, 12, {{51, kGap}, {5, kGap}, {18, kGap}, {31, kGap}}), kAceCards))
            << range(39, 50);
        // Hearts run ending mid-table, followed by a gap.
        QTest::newRow("King of Hearts then a gap mid-table")
            << toList(boardWith(run(13, 40, 12, {{25, kGap}, {2, kGap}, {40, kGap}, {51, kGap}}), kAceCards))
            << range(13, 24);
        // From the King of Diamonds into the Ace of Hearts, across the end of row 2.
        QTest::newRow("King into the next Ace, across a row end")
            << toList(boardWith(run(26, 27, 15))) << range(26, 40);
        QTest::newRow("Two of Spades at 13 up to the Ace of Hearts at 51")
            << toList(boardWith(run(13, 1, 39))) << range(13, 51);
        // The most: Two of Spades in slot 0 up to the King of Hearts in slot 50.
        QTest::newRow("51 kept, Aces on the table")
            << toList(boardWith(run(0, 1, 51))) << range(0, 50);
        // After Clear Aces: every row Two..King in columns 0..11, gaps in column 12.
        {
            Board b;
            QList<int> kept;
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 12; ++c) {
                    b[slot(r, c)] = card(r, c + 2);
                    kept << slot(r, c);
                }
                b[slot(r, 12)] = kGap;
            }
            QTest::newRow("48 kept after Clear Aces") << toList(b) << kept;
        }
    }

    void keptRuns()
    {
        QFETCH(QList<int>, board);
        QFETCH(QList<int>, kept);
        const Board before = toBoard(board);
        // The fixture itself, against a plain reading of the rule.
        QCOMPARE(expectedKept(before), toSet(kept));

        // Rules only.
        {
            GameState s;
            s.intDealNo = 2;
            RecordingView view;
            putBoard(s, view, before);
            SeededRandom random(3);
            GameRules rules(s, view, random);
            view.pictureWrites = 0;
            rules.deal();
            QCOMPARE(dealFault(s, before, toSet(kept)), QString());
            QCOMPARE(view.pictures, s.intBoard);
            QCOMPARE(view.pictureWrites, int(kSlots));  // kept cells are given their picture again
            for (int i = 0; i < kSlots; ++i)
                QCOMPARE(s.intKeep[i], kept.contains(i) ? before[i] : kNoCard);
        }
        // The window: kept cells keep their picture, every cell shows its card.
        {
            frmTarnquill* w = frmTarnquill::load(std::make_unique<SeededRandom>(5));
            w->state().intDealNo = 2;
            putBoard(*w, before);
            w->findChild<QPushButton*>("cmdShuffle")->setEnabled(true);
            w->findChild<QPushButton*>("cmdShuffle")->click();
            QCOMPARE(dealFault(w->state(), before, toSet(kept)), QString());
            QCOMPARE(cellFault(*w), QString());
            for (int i : kept)
                QCOMPARE(w->cell(i)->picture(), before[i]);
            delete w;
        }
    }

    // A run that reaches the last slot ends there: nothing past the table is read or written,
    // even when what lies beyond would continue it.
    void runEndsAtLastSlot()
    {
        GameState s;
        NullView view;
        SeededRandom random;
        GameRules rules(s, view, random);
        s.intBoard = boardWith(run(13, 1, 39));
        s.intKeep.fill(kNoCard);
        // What lies just past the board in memory is intKeep's first entry: make it look like
        // the run's next card, so a look past slot 51 would take it in and write past intKeep.
        s.intKeep[0] = Integer(s.intBoard[51] + 1);
        const GameState before = s;
        rules.SubSeq(51);
        QCOMPARE(s.intKeep, before.intKeep);
        QCOMPARE(s.intAceSlot, before.intAceSlot);
        QCOMPARE(s.intDealNo, before.intDealNo);
    }

    // The deal draws once per free slot plus once per rejected card.
    void drawsPerDeal()
    {
        GameState s;
        s.intDealNo = 1;
        RecordingView view;
        s.intBoard.fill(kNoCard);
        std::vector<int> script{0, 0, 0, 1, 0, 1, 2};
        for (int c = 3; c < kSlots; ++c)
            script.push_back(c);
        ScriptedRandom random(ScriptedRandom::forCards(script));
        GameRules rules(s, view, random);
        rules.deal();
        QCOMPARE(s.intBoard, sortedBoard());
        QCOMPARE(random.draws(), script.size());
        QCOMPARE(random.reseeds(), script.size());
        QCOMPARE(random.scriptLeft(), std::size_t(0));
    }

    // Replays the draws of deals from random tables: each accepted draw is the next free
    // slot's card, each repeat is drawn again, and nothing else draws.
    void drawsReplayed()
    {
        std::mt19937_64 gen(99);
        for (int n = 0; n < 200; ++n) {
            const Board before = randomTable(gen, n % 4);
            GameState s;
            s.intDealNo = 2;
            RecordingView view;
            putBoard(s, view, before);
            SeededRandom random(n);
            random.keepHistory(true);
            GameRules rules(s, view, random);
            rules.deal();
            const std::set<int> kept = expectedKept(before);
            std::vector<bool> used(kSlots, false);
            for (int k : kept)
                used[before[k]] = true;
            std::size_t next = 0;
            for (int i = 0; i < kSlots; ++i) {
                if (kept.count(i))
                    continue;
                int c;
                do {
                    QVERIFY(next < random.history().size());
                    c = int(random.history()[next++] * 52);
                } while (used[c]);
                used[c] = true;
                QCOMPARE(int(s.intBoard[i]), c);
            }
            QCOMPARE(next, random.history().size());
            QCOMPARE(random.reseeds(), random.draws());
        }
    }

    // The counter, label and buttons over a game and the next one.
    void dealCounterLabelButtons()
    {
        frmTarnquill* w = frmTarnquill::load(std::make_unique<SeededRandom>(8));
        auto* label = w->findChild<QLabel*>("lblThrows");
        auto* cmdNew = w->findChild<QPushButton*>("cmdNew");
        auto* cmdShuffle = w->findChild<QPushButton*>("cmdShuffle");
        auto* cmdAces = w->findChild<QPushButton*>("cmdAces");
        auto* cmdQuit = w->findChild<QPushButton*>("cmdQuit");
        struct Step {
            QPushButton* button;
            int dealNo;
            const char* caption;
            bool shuffle;
            int boxes;
        };
        const Step steps[] = {
            {cmdNew, 2, "1st of 3 Tries", true, 0},
            {cmdShuffle, 3, "2nd of 3 Tries", true, 0},
            {cmdShuffle, 4, "last of 3 Tries - Good Luck", false, 0},
            {cmdNew, 2, "1st of 3 Tries", true, 1},
        };
        QVERIFY(label->isHidden());
        for (const Step& st : steps) {
            cmdAces->click();  // Clear Aces between deals, so each deal re-enables it
            QVERIFY(st.button->isEnabled());
            ModalBoxCloser closer;
            st.button->click();
            QCOMPARE(closer.count(), st.boxes);
            QCOMPARE(w->state().intDealNo, Integer(st.dealNo));
            QCOMPARE(label->text(), QString::fromLatin1(st.caption));
            QVERIFY(!label->isHidden());
            QCOMPARE(cmdShuffle->isEnabled(), st.shuffle);
            QVERIFY(cmdNew->isEnabled());
            QVERIFY(cmdAces->isEnabled());
            QVERIFY(cmdQuit->isEnabled());
            QCOMPARE(cellFault(*w), QString());
        }
        delete w;
    }

    // After the fill: the label's text, then its showing, Clear Aces, the counter and, on
    // the third deal, Shuffle.
    void labelAndButtonSteps_data()
    {
        QTest::addColumn<int>("dealNo");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("first") << 1
            << QStringList{"pictures @1", "caption 1st of 3 Tries @1", "label shown @1", "Aces on @1"};
        QTest::newRow("second") << 2
            << QStringList{"pictures @2", "caption 2nd of 3 Tries @2", "label shown @2", "Aces on @2"};
        QTest::newRow("third") << 3
            << QStringList{"pictures @3", "caption last of 3 Tries - Good Luck @3", "label shown @3", "Aces on @3",
                           "Shuffle off @4"};
    }
    void labelAndButtonSteps()
    {
        QFETCH(int, dealNo);
        QFETCH(QStringList, steps);
        GameState s;
        s.intBoard = sortedBoard();
        s.intDealNo = Integer(dealNo);
        const StepLog log = logSteps(s, 4, [](GameRules& rules) { rules.deal(); });
        QCOMPARE(log.steps, steps);
        QCOMPARE(log.pictures, int(kSlots));
        QCOMPARE(s.intDealNo, Integer(dealNo + 1));
    }

    // Whole games through the window from many starting tables.
    void windowDeals()
    {
        frmTarnquill* w = frmTarnquill::load(std::make_unique<SeededRandom>(21));
        std::mt19937_64 gen(21);
        for (int n = 0; n < 300; ++n) {
            const Board before = randomTable(gen, n % 4);
            putBoard(*w, before);
            w->state().intDealNo = Integer(2 + n % 2);
            w->rules().deal();
            QCOMPARE(dealFault(w->state(), before, expectedKept(before)), QString());
            QCOMPARE(cellFault(*w), QString());
            w->rules().clearAces();
            for (int suit = 0; suit < 4; ++suit)
                QCOMPARE(w->cell(w->state().intAceSlot[suit])->accessibleName(), QStringLiteral("Gap"));
            QCOMPARE(cellFault(*w), QString());
        }
        delete w;
    }

    // Deals again from many random starting tables: every invariant, every time.
    void randomTables()
    {
        std::mt19937_64 gen(20240611);
        GameState s;
        RecordingView view;
        SeededRandom random(42);
        GameRules rules(s, view, random);
        constexpr int kTables = 100000;
        for (int n = 0; n < kTables; ++n) {
            const Board before = randomTable(gen, n % 4);
            putBoard(s, view, before);
            s.intDealNo = Integer(2 + n % 2);
            random.resetCounts();
            view.pictureWrites = 0;
            rules.deal();
            const std::set<int> kept = expectedKept(before);
            const QString fault = dealFault(s, before, kept);
            if (!fault.isEmpty() || view.pictures != s.intBoard || view.pictureWrites != kSlots || random.draws() < std::size_t(kSlots) - kept.size()
                || random.reseeds() != random.draws())
                QFAIL(qPrintable(QStringLiteral("table %1: %2").arg(n).arg(fault)));
        }
    }
};

QTEST_MAIN(TestDeal)
#include "tst_deal.moc"
