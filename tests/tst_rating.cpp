// New Game and the rating of the game being left.
#include "game/GameRules.h"
#include "game/Program.h"
#include "game/frmTarnquill.h"
#include "support/Boards.h"
#include "support/ModalBox.h"
#include "support/StepLog.h"
#include "support/TestRandom.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

namespace {
// Like the desktop themes that put a picture on every dialog button.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

class TestRating : public QObject {
    Q_OBJECT

    frmTarnquill* w = nullptr;

    QPushButton* button(const char* name) const { return childOf<QPushButton>(w, name); }

    // A game after `dealNo - 1` deals whose latest deal kept `count` cards.
    void gameAt(int dealNo, int count)
    {
        GameState& s = w->state();
        putBoard(*w, twoOfSpadesFirst());
        s.intDealNo = Integer(dealNo);
        s.intKeep.fill(kNoCard);
        for (int i = 0; i < count; ++i)
            s.intKeep[i] = s.intBoard[i];
        button("cmdShuffle")->setEnabled(dealNo < 4);
    }
    static Board twoOfSpadesFirst()
    {
        Board b;
        for (int i = 0; i < kSlots; ++i)
            b[i] = Integer((i + 1) % kSlots);  // Two of Spades first, Ace of Spades last
        return b;
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        setEndProgramHandler([] {});
        QApplication::setStyle(new IconButtonsStyle);
    }

    void init() { w = frmTarnquill::load(std::make_unique<SeededRandom>(17)); }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    // New Game rates the game being left by the deal counter and the latest deal's count.
    void ratingByNewGame_data()
    {
        QTest::addColumn<int>("dealNo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        const struct {
            int count;
            const char* message;
        } counts[] = {
            {0, "Better Luck next time!"},  {13, "Better Luck next time!"},  {14, "Almost half way!"},
            {26, "Almost half way!"},        {27, "Over half way!"},          {39, "Over half way!"},
            {40, "Pretty good effort there!"}, {46, "Pretty good effort there!"}, {47, "Outstanding Job!"},
            {48, "Outstanding Job!"},        {51, "Outstanding Job!"},        {52, "We have a WINNER!!"},
        };
        for (int dealNo : {3, 4})
            for (const auto& c : counts)
                QTest::addRow("deal %d, %d kept", dealNo, c.count) << dealNo << c.count << QString::fromLatin1(c.message);
        for (int count : {0, 48, 52})
            QTest::addRow("deal 2, %d kept", count) << 2 << count << QStringLiteral("You're the boss!");
    }
    void ratingByNewGame()
    {
        QFETCH(int, dealNo);
        QFETCH(int, count);
        QFETCH(QString, message);
        gameAt(dealNo, count);
        const Board before = w->state().intBoard;
        QString boardFaultWhileOpen = QStringLiteral("box never opened");
        bool plainOk = false;
        ModalBoxCloser closer([&] {
            // The table still shows the game being left.
            boardFaultWhileOpen = w->state().intBoard == before ? cellFault(*w) : QStringLiteral("board changed");
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            plainOk = box && box->iconPixmap().isNull() && box->button(QMessageBox::Ok)
                && box->button(QMessageBox::Ok)->icon().isNull();
        });
        button("cmdNew")->click();
        QCOMPARE(closer.count(), 1);
        QCOMPARE(boardFaultWhileOpen, QString());
        const auto& box = closer.seen().first();
        QCOMPARE(box.caption, QStringLiteral("Murtovane's Tarnquill"));
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.standardButtons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(box.modal);
        QVERIFY2(plainOk, "the box or its OK button shows a picture");
        QCOMPARE(w->state().strMessage, message);
        // Then the fresh game's first deal.
        QCOMPARE(w->state().intDealNo, Integer(2));
        QCOMPARE(dealFault(w->state(), before, {}), QString());
        QCOMPARE(cellFault(*w), QString());
        QCOMPARE(w->findChild<QLabel*>("lblThrows")->text(), QStringLiteral("1st of 3 Tries"));
        for (const char* name : {"cmdNew", "cmdShuffle", "cmdAces", "cmdQuit"})
            QVERIFY2(button(name)->isEnabled(), name);
    }

    // The rating reached straight (the quit dialog's Quit), at every counter value.
    void ratingDirect_data()
    {
        QTest::addColumn<int>("dealNo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("before any deal") << 1 << 0 << "You're the boss!";
        QTest::newRow("first deal") << 2 << 0 << "You're the boss!";
        QTest::newRow("second deal, none kept") << 3 << 0 << "Better Luck next time!";
        QTest::newRow("third deal, 48 kept") << 4 << 48 << "Outstanding Job!";
    }
    void ratingDirect()
    {
        QFETCH(int, dealNo);
        QFETCH(int, count);
        QFETCH(QString, message);
        w->state().strMessage = QStringLiteral("Ahh, come on!");  // a quit message before it
        if (dealNo > 1)
            gameAt(dealNo, count);
        const GameState before = w->state();
        ModalBoxCloser closer;
        w->subRank();
        QCOMPARE(closer.count(), 1);
        QCOMPARE(closer.seen().first().text, message);
        QCOMPARE(w->state().strMessage, message);
        // Nothing else of the game changes.
        QCOMPARE(w->state().intDealNo, before.intDealNo);
        QCOMPARE(w->state().intBoard, before.intBoard);
        QCOMPARE(w->state().intKeep, before.intKeep);
    }

    // The rating first, with the old game's counter; then the deal; then New, Shuffle and
    // Clear Aces enabled in that order.
    void newGameStepOrder_data()
    {
        QTest::addColumn<int>("dealNo");
        QTest::addColumn<QStringList>("steps");
        const QStringList dealAndButtons{"pictures @1", "caption 1st of 3 Tries @1", "label shown @1",
                                         "Aces on @1", "New on @2", "Shuffle on @2", "Aces on @2"};
        QTest::newRow("nothing dealt") << 1 << dealAndButtons;
        QTest::newRow("after the third deal")
            << 4 << QStringList{"box Murtovane's Tarnquill | Better Luck next time! @4"} + dealAndButtons;
    }
    void newGameStepOrder()
    {
        QFETCH(int, dealNo);
        QFETCH(QStringList, steps);
        GameState s;
        s.strGameTitle = QStringLiteral("Murtovane's Tarnquill");
        s.intBoard = sortedBoard();
        s.intKeep.fill(kNoCard);
        s.intDealNo = Integer(dealNo);
        const StepLog log = logSteps(s, 6, [](GameRules& rules) { rules.cmdNew_Click(); });
        QCOMPARE(log.steps, steps);
        QCOMPARE(log.pictures, int(kSlots));
    }

    void firstNewGameShowsNoBox()
    {
        ModalBoxCloser closer;
        button("cmdNew")->click();
        QCOMPARE(closer.count(), 0);
        QCOMPARE(w->state().strMessage, QString());
        QCOMPARE(w->state().intDealNo, Integer(2));
        for (Integer k : w->state().intKeep)
            QCOMPARE(k, kNoCard);
        QCOMPARE(dealFault(w->state(), w->state().intBoard, {}), QString());
    }

    // Moves and Clear Aces after the deal do not change what it is rated by.
    void ratesWhatTheDealKept()
    {
        Board b;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 12; ++c)
                b[slot(r, c)] = card(r, c + 2);
            b[slot(r, 12)] = kGap;
        }
        putBoard(*w, b);
        w->state().intDealNo = 3;
        w->rules().deal();  // keeps 48 and deals the Aces into the last column
        w->rules().clearAces();
        ModalBoxCloser closer;
        button("cmdNew")->click();
        QCOMPARE(closer.count(), 1);
        QCOMPARE(closer.seen().first().text, QStringLiteral("Outstanding Job!"));
    }

    // The rating counts what the latest deal kept, not the table the player leaves: after
    // the second deal and Clear Aces, a move that lengthens a run the deal did not keep,
    // or takes a kept card out of its row, leaves the rating as the deal made it.
    void movesAfterTheDealDoNotChangeTheRating_data()
    {
        using Placed = QList<QPair<int, int>>;
        QTest::addColumn<Placed>("before");  // the table the second deal starts from
        QTest::addColumn<Placed>("dealt");   // what it lays out, kept runs included
        QTest::addColumn<int>("moved");      // the card then moved
        QTest::addColumn<int>("to");         // into this gap, where an Ace lay
        QTest::addColumn<QString>("message");
        // Slots 0 to 11: the Two to the King of Spades (cards 1 to 12). Two, Three of
        // Clubs: 14, 15. Ace of Diamonds 26, Ace of Hearts 39.
        Placed spades;
        for (int i = 0; i < 12; ++i)
            spades << qMakePair(i, i + 1);
        QTest::newRow("13 kept, a move makes 14 in runs")
            << (spades + Placed{{13, 14}}) << (spades + Placed{{13, 14}, {14, 26}}) << 15 << 14
            << "Better Luck next time!";
        QTest::newRow("14 kept, a move takes the Two of Clubs out of its row")
            << (spades + Placed{{13, 14}, {14, 15}}) << (spades + Placed{{13, 14}, {14, 15}, {26, 39}}) << 14 << 26
            << "Almost half way!";
    }

    void movesAfterTheDealDoNotChangeTheRating()
    {
        using Placed = QList<QPair<int, int>>;
        QFETCH(Placed, before);
        QFETCH(Placed, dealt);
        QFETCH(int, moved);
        QFETCH(int, to);
        QFETCH(QString, message);
        auto board = [](const Placed& placed) {
            Placement p;
            for (const auto& [at, c] : placed)
                p.push_back({at, Integer(c)});
            return boardWith(p);
        };
        const Board start = board(before);
        const Board laid = board(dealt);
        std::vector<int> draws;
        const std::set<int> kept = expectedKept(start);
        for (int i = 0; i < kSlots; ++i)
            if (!kept.count(i))
                draws.push_back(laid[i]);

        GameState s;
        RecordingView view;
        ScriptedRandom random(ScriptedRandom::forCards(draws));
        GameRules rules(s, view, random);
        s.intBoard = start;
        s.intDealNo = 3;
        rules.deal();
        QCOMPARE(s.intBoard, laid);
        rules.clearAces();
        QCOMPARE(s.intBoard[to], kGap);
        const Integer from = Integer(std::find(laid.begin(), laid.end(), moved) - laid.begin());
        QVERIFY(rules.mouseDown(from, GameRules::kLeftButton));
        rules.dragOver(Integer(to));
        rules.dragDrop();
        QCOMPARE(s.blnGoodMove, True);

        rules.cmdNew_Click();
        QCOMPARE(view.messages.size(), std::size_t(1));
        QCOMPARE(view.messages.front().text, message);
    }

    // Game > New and F2 do what the button does, the rating included.
    void newGameTriggers_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("button") << "button";
        QTest::newRow("Game > New") << "menu";
        QTest::newRow("F2") << "F2";
    }
    void newGameTriggers()
    {
        QFETCH(QString, trigger);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        gameAt(4, 27);
        QVERIFY(!button("cmdShuffle")->isEnabled());
        ModalBoxCloser closer;
        if (trigger == "button")
            button("cmdNew")->click();
        else if (trigger == "menu")
            w->findChild<QAction*>("mnuGameNew")->trigger();
        else
            QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(closer.count(), 1);
        QCOMPARE(closer.seen().first().text, QStringLiteral("Over half way!"));
        QCOMPARE(w->state().intDealNo, Integer(2));
        QVERIFY(button("cmdShuffle")->isEnabled());
        QVERIFY(button("cmdAces")->isEnabled());
        QCOMPARE(w->findChild<QLabel*>("lblThrows")->text(), QStringLiteral("1st of 3 Tries"));
        for (Integer k : w->state().intKeep)
            QCOMPARE(k, kNoCard);
    }
};

QTEST_MAIN(TestRating)
#include "tst_rating.moc"
