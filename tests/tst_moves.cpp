// Moves by drag and drop and Clear Aces, played through the game window with mouse input
// as the window system delivers it (press, moves and release, with the implicit grab).
#include "game/CellDrag.h"
#include "game/Program.h"
#include "game/TableCell.h"
#include "game/frmTarnquill.h"
#include "support/Boards.h"
#include "support/ModalBox.h"
#include "support/TestRandom.h"
#include "support/Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>
#include <array>
#include <map>

using namespace testsupport;

namespace {

constexpr Integer G = kGap;

// Mouse input for one window as the window system hands it to Qt: every event goes to the
// window, wherever the pointer is (a pressed button keeps the pointer grabbed), and Qt
// routes it to the widget. Positions are global.
class Pointer {
public:
    void bind(QWindow* window) { m_window = window; }
    Qt::MouseButtons held() const { return m_held; }

    void press(QPoint global, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        m_held |= button;
        send(global, button, QEvent::MouseButtonPress, mods);
    }
    void move(QPoint global) { send(global, Qt::NoButton, QEvent::MouseMove, {}); }
    void release(QPoint global, Qt::MouseButton button = Qt::LeftButton)
    {
        m_held &= ~Qt::MouseButtons(button);
        send(global, button, QEvent::MouseButtonRelease, {});
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;  // no double clicks
    }
    // Press at `from`, pass over `via`, release at `to`.
    void drag(QPoint from, const QList<QPoint>& via, QPoint to)
    {
        press(from);
        for (QPoint p : via)
            move(p);
        move(to);
        release(to);
    }
    void setPump(bool on) { m_pump = on; }

private:
    void send(QPoint global, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods)
    {
        QTest::lastMouseTimestamp += 1;
        QTestPrivate::qtestMouseButtons = m_held;
        qt_handleMouseEvent(m_window, QPointF(m_window->mapFromGlobal(global)), QPointF(global), m_held, button,
                            type, mods, QTest::lastMouseTimestamp);
        if (m_pump)
            QCoreApplication::processEvents();
    }

    QWindow* m_window = nullptr;
    Qt::MouseButtons m_held;
    bool m_pump = true;
};

using Placed = QList<QPair<int, int>>;

// A table of 48 cards and four gaps with the listed slots as given (kGap for a gap); gaps
// the list leaves out go to the end of the last row. The Aces are off the table.
Board fixture(const Placed& placed)
{
    std::map<int, Integer> at;
    for (const auto& p : placed)
        at[p.first] = static_cast<Integer>(p.second);
    int gaps = 0;
    for (const auto& [s, c] : at)
        gaps += c == kGap;
    for (int s = kSlots - 1; gaps < 4; --s)
        if (!at.count(s)) {
            at[s] = kGap;
            ++gaps;
        }
    Board b;
    b.fill(kNoCard);
    std::vector<bool> used(kSlots + 1, false);
    for (Integer ace : kAceCards)
        used[ace] = true;
    for (const auto& [s, c] : at) {
        b[s] = c;
        used[c] = true;
    }
    Integer next = 0;
    for (int s = 0; s < kSlots; ++s) {
        if (b[s] != kNoCard)
            continue;
        while (used[next])
            ++next;
        b[s] = next;
        used[next] = true;
    }
    return b;
}

// The table holds each card once and no gap, or 48 cards once and the four gaps.
QString tableFault(const GameState& s)
{
    std::array<int, kSlots + 1> seen{};
    for (int i = 0; i < kSlots; ++i) {
        const Integer c = s.intBoard[i];
        if (c < 0 || c > kGap)
            return QStringLiteral("slot %1 holds %2").arg(i).arg(c);
        if (c != kGap && seen[c]++)
            return QStringLiteral("card %1 twice").arg(c);
        if (c == kGap)
            ++seen[kGap];
    }
    if (seen[kGap] != 0 && seen[kGap] != 4)
        return QStringLiteral("%1 gaps").arg(seen[kGap]);
    if (seen[kGap] == 4)
        for (Integer ace : kAceCards)
            if (seen[ace])
                return QStringLiteral("Ace %1 on a table with gaps").arg(ace);
    return {};
}

// Whether dropping `card`, pressed in slot `from`, onto slot `to` of `b` is a legal move.
bool legal(const Board& b, int from, Integer card, int to)
{
    if (b[from] != card || b[to] != kGap)
        return false;
    if (to % kColumns == 0)
        return card == 1 || card == 14 || card == 27 || card == 40;
    return card != kGap && card == b[to - 1] + 1;
}

} // namespace

class TestMoves : public QObject {
    Q_OBJECT

    frmTarnquill* w = nullptr;
    Pointer mouse;

    template <typename T = QWidget>
    T* child(const QString& name) const { return childOf<T>(w, name); }
    CellDrag* drag() const { return w->findChild<CellDrag*>(); }
    QPoint at(QWidget* widget, QPoint local) const { return widget->mapToGlobal(local); }
    QPoint at(QWidget* widget) const { return at(widget, widget->rect().center()); }
    QPoint cellAt(int slot) const { return at(w->cell(slot)); }
    // A point of the table's background, between the first two cells of the top row.
    QPoint background() const
    {
        const QRect a = w->cell(0)->geometry();
        return child("table")->mapToGlobal(QPoint((a.right() + w->cell(1)->x()) / 2 + 1, a.center().y()));
    }
    QPoint outside() const { return w->frameGeometry().topRight() + QPoint(40, 60); }

    void showWindow(std::unique_ptr<RandomSource> random)
    {
        w = frmTarnquill::load(std::move(random));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        mouse.bind(w->windowHandle());
    }

    // A game after Clear Aces, holding `board`.
    void play(const Board& board)
    {
        putBoard(*w, board);
        w->state().intDealNo = 2;
        child<QPushButton>("cmdAces")->setEnabled(false);
    }

    void setDragVars(const DragVars& v)
    {
        GameState& s = w->state();
        s.intFromSlot = v[0];
        s.intFromCard = v[1];
        s.intToSlot = v[2];
        s.intToCard = v[3];
        s.intLeftCard = v[4];
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        setEndProgramHandler([] {});
        showWindow(std::make_unique<SeededRandom>(5));
    }

    void cleanupTestCase()
    {
        delete w;
        setEndProgramHandler({});
    }

    // Every drop judged through the window: the board, the cells, the verdict, the reset.
    void outcomesOfADrop_data()
    {
        QTest::addColumn<Placed>("placed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("via");  // a cell the pointer passes over first, or -1
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moves");

        // Card indexes: Three, Five, Six and Seven of Spades 2, 4, 5, 6; King of Spades 12;
        // Two of Clubs 14; King of Clubs 25; Two of Diamonds 27; Two of Hearts 40;
        // Four and Five of Hearts 42, 43; King of Hearts 51.
        QTest::newRow("target holds a card") << Placed{{20, 42}, {21, G}, {30, 43}} << 30 << -1 << 20 << false;
        QTest::newRow("Two into a first-column gap") << Placed{{13, G}, {30, 14}} << 30 << -1 << 13 << true;
        QTest::newRow("Two from another row's first column") << Placed{{0, G}, {26, 40}} << 26 << -1 << 0 << true;
        QTest::newRow("Two into the last row's first column") << Placed{{39, G}, {5, 27}} << 5 << -1 << 39 << true;
        QTest::newRow("other card into a first-column gap") << Placed{{13, G}, {30, 2}} << 30 << -1 << 13 << false;
        QTest::newRow("gap into a first-column gap") << Placed{{0, G}, {26, G}} << 26 << -1 << 0 << false;
        QTest::newRow("Five of Hearts after the Four of Hearts") << Placed{{20, 42}, {21, G}, {30, 43}} << 30 << -1 << 21 << true;
        QTest::newRow("Five of Spades after the Four of Hearts") << Placed{{20, 42}, {21, G}, {30, 4}} << 30 << -1 << 21 << false;
        QTest::newRow("gap into another gap") << Placed{{20, 42}, {21, G}, {45, G}} << 45 << -1 << 21 << false;
        QTest::newRow("gap right of a gap") << Placed{{20, 5}, {21, G}, {22, G}, {30, 6}} << 30 << -1 << 22 << false;
        QTest::newRow("gap right of a King") << Placed{{7, 12}, {8, G}, {30, 25}} << 30 << -1 << 8 << false;
        QTest::newRow("gap onto the gap right of the King of Hearts") << Placed{{7, 51}, {8, G}, {30, G}} << 30 << -1 << 8 << false;
        QTest::newRow("card on its own cell") << Placed{{20, 42}, {21, G}} << 20 << -1 << 20 << false;
        QTest::newRow("card on the gap right of itself") << Placed{{20, 42}, {21, G}} << 20 << -1 << 21 << false;
        QTest::newRow("gap on itself") << Placed{{20, 42}, {21, G}} << 21 << -1 << 21 << false;
        QTest::newRow("passes over a gap, ends on a card") << Placed{{20, 42}, {21, G}, {30, 43}} << 30 << 21 << 22 << false;
        QTest::newRow("passes over a card, ends on the gap") << Placed{{20, 42}, {21, G}, {30, 43}} << 30 << 22 << 21 << true;
    }

    void outcomesOfADrop()
    {
        QFETCH(Placed, placed);
        QFETCH(int, from);
        QFETCH(int, via);
        QFETCH(int, to);
        QFETCH(bool, moves);

        const Board before = fixture(placed);
        play(before);
        w->state().blnGoodMove = moves ? False : True;  // the drop must set it either way

        QList<QPoint> path;
        if (via >= 0)
            path << cellAt(via);
        mouse.drag(cellAt(from), path, cellAt(to));

        Board expected = before;
        if (moves) {
            expected[to] = before[from];
            expected[from] = kGap;
        }
        const GameState& s = w->state();
        QCOMPARE(s.intBoard, expected);
        QCOMPARE(cellFault(*w), QString());
        QCOMPARE(tableFault(s), QString());
        QCOMPARE(s.blnGoodMove, moves ? True : False);
        QCOMPARE(dragVarsFault(s), QString());
        QVERIFY(!drag()->active());
    }

    // The drag raises DragOver on every cell it enters, moves over and leaves, the source
    // too, and DragDrop only on the cell under the release, right after a DragOver there.
    void dragEventsFollowThePointer()
    {
        play(fixture({}));
        QSignalSpy over(drag(), &CellDrag::dragOver);
        QSignalSpy drop(drag(), &CellDrag::dragDrop);
        TableCell* a = w->cell(3);
        mouse.press(at(a, {5, 5}));
        mouse.move(at(a, {9, 20}));
        mouse.move(cellAt(4));
        mouse.move(background());
        mouse.move(cellAt(17));
        mouse.release(cellAt(17));

        using E = CellDrag::State;
        const QList<QPair<int, int>> want{{3, E::Enter}, {3, E::Over}, {3, E::Leave}, {4, E::Enter},
                                          {4, E::Leave}, {17, E::Enter}, {17, E::Over}};
        QList<QPair<int, int>> got;
        for (const auto& args : over)
            got << qMakePair(args.at(0).toInt(), args.at(1).toInt());
        QCOMPARE(got, want);
        QCOMPARE(drop.count(), 1);
        QCOMPARE(drop.first().at(0).toInt(), 17);
    }

    // A drag released anywhere but over a cell runs nothing: the variables keep the
    // abandoned drag's values, nothing moves, no button is clicked; the next move is
    // judged right all the same.
    void releaseElsewhereChangesNothing_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("background") << "background";
        QTest::newRow("button") << "cmdShuffle";
        QTest::newRow("deal label") << "lblThrows";
        QTest::newRow("menu bar") << "menubar";
        QTest::newRow("outside the window") << "outside";
        QTest::newRow("another window") << "window";
    }

    void releaseElsewhereChangesNothing()
    {
        QFETCH(QString, where);
        const Board before = fixture({{20, 42}, {21, G}, {30, 43}, {31, 7}});
        play(before);
        auto* label = child<QLabel>("lblThrows");
        label->setText(QStringLiteral("2nd of 3 Tries"));
        label->show();
        child<QPushButton>("cmdShuffle")->setEnabled(true);
        setDragVars({1, 2, 3, 4, 7});
        w->state().blnGoodMove = True;

        QWidget cover;  // another program's window over the table
        QPoint release;
        if (where == "background")
            release = background();
        else if (where == "cmdShuffle" || where == "lblThrows")
            release = at(child(where));
        else if (where == "menubar")
            release = at(w->menuWidget(), {w->menuWidget()->width() - 10, w->menuWidget()->height() / 2});
        else if (where == "outside")
            release = outside();
        else {
            cover.setGeometry(QRect(cellAt(40) - QPoint(5, 5), QSize(80, 40)));
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            release = cellAt(40);
        }

        QSignalSpy drop(drag(), &CellDrag::dragDrop);
        QSignalSpy shuffled(child<QPushButton>("cmdShuffle"), &QPushButton::clicked);
        mouse.press(cellAt(30));
        mouse.move(cellAt(21));  // over the gap that would take it
        mouse.move(cellAt(31));  // the last cell the pointer is over
        mouse.move(release);
        QVERIFY(drag()->outlineVisible());
        mouse.release(release);

        const GameState& s = w->state();
        QCOMPARE(drop.count(), 0);
        QCOMPARE(shuffled.count(), 0);
        QVERIFY(!drag()->active());
        QVERIFY(!drag()->outlineVisible());
        QCOMPARE(s.intBoard, before);
        QCOMPARE(cellFault(*w), QString());
        QCOMPARE(dragVarsFault(s, {30, 43, 31, 7, 7}), QString());
        QCOMPARE(s.blnGoodMove, True);
        cover.hide();

        // The next move is judged on its own press and target.
        w->state().blnGoodMove = False;
        mouse.drag(cellAt(30), {}, cellAt(21));
        QCOMPARE(s.intBoard[21], Integer(43));
        QCOMPARE(s.intBoard[30], kGap);
        QCOMPARE(s.blnGoodMove, True);
        QCOMPARE(dragVarsFault(s), QString());
        QCOMPARE(cellFault(*w), QString());
    }

    // Only the left button begins a drag; the Shift, Ctrl and Alt keys change nothing.
    void onlyTheLeftButtonDrags_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("drags");
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("left with Shift") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
        QTest::newRow("left with Ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
        QTest::newRow("left with Alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << true;
        QTest::newRow("left with all three") << int(Qt::LeftButton)
                                             << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("right") << int(Qt::RightButton) << 0 << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << false;
    }

    void onlyTheLeftButtonDrags()
    {
        QFETCH(int, button);
        QFETCH(int, mods);
        QFETCH(bool, drags);
        const auto b = Qt::MouseButton(button);
        const Board before = fixture({{20, 42}, {21, G}, {30, 43}});
        play(before);
        setDragVars({1, 2, 3, 4, 5});
        w->state().blnGoodMove = False;

        QSignalSpy over(drag(), &CellDrag::dragOver);
        mouse.press(cellAt(30), b, Qt::KeyboardModifiers(mods));
        QCOMPARE(drag()->active(), drags);
        QCOMPARE(drag()->outlineVisible(), drags);
        mouse.move(cellAt(21));
        mouse.release(cellAt(21), b);

        const GameState& s = w->state();
        QVERIFY(!drag()->active());
        if (drags) {
            QCOMPARE(s.intBoard[21], Integer(43));
            QCOMPARE(s.blnGoodMove, True);
            QCOMPARE(dragVarsFault(s), QString());
        } else {
            QCOMPARE(over.count(), 0);
            QCOMPARE(s.intBoard, before);
            QCOMPARE(s.blnGoodMove, False);
            QCOMPARE(dragVarsFault(s, {1, 2, 3, 4, 5}), QString());
        }
        QCOMPARE(cellFault(*w), QString());
    }

    // The drag runs while the left button is held: the release of another button pressed
    // meanwhile, over a gap that would take the card, drops nothing and ends nothing.
    void onlyTheLeftReleaseEndsTheDrag_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }

    void onlyTheLeftReleaseEndsTheDrag()
    {
        QFETCH(int, button);
        const Board before = fixture({{20, 42}, {21, G}, {30, 43}});
        play(before);
        const GameState& s = w->state();
        QSignalSpy drop(drag(), &CellDrag::dragDrop);

        mouse.press(cellAt(30));
        mouse.move(cellAt(21));
        mouse.press(cellAt(21), Qt::MouseButton(button));
        mouse.release(cellAt(21), Qt::MouseButton(button));
        QVERIFY(drag()->active());
        QVERIFY(drag()->outlineVisible());
        QCOMPARE(drop.count(), 0);
        QCOMPARE(s.intBoard, before);
        QCOMPARE(s.intFromSlot, Integer(30));

        mouse.move(cellAt(22));
        mouse.release(cellAt(22));
        QVERIFY(!drag()->active());
        QCOMPARE(drop.count(), 1);
        QCOMPARE(s.intBoard, before);
        QCOMPARE(s.blnGoodMove, False);
        QCOMPARE(dragVarsFault(s), QString());
    }

    // Qt turns a second press soon after the first, at the same place, into a double-click.
    // It is a left press all the same: a double-click on a card drops it twice on its own
    // cell, and a quick second press that goes on to a gap makes the move.
    void secondPressOfADoubleClickDrags_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moves");
        QTest::newRow("double-click on the card") << 30 << false;
        QTest::newRow("second press dragged to the gap") << 21 << true;
    }

    void secondPressOfADoubleClickDrags()
    {
        QFETCH(int, to);
        QFETCH(bool, moves);
        const Board before = fixture({{20, 42}, {21, G}, {30, 43}});
        play(before);
        const GameState& s = w->state();
        struct DoubleClicks : QObject {
            int seen = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                seen += e->type() == QEvent::MouseButtonDblClick;
                return false;
            }
        } doubleClicks;
        w->cell(30)->installEventFilter(&doubleClicks);
        QSignalSpy drop(drag(), &CellDrag::dragDrop);

        mouse.press(cellAt(30));
        mouse.release(cellAt(30));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;  // the second press follows at once
        mouse.press(cellAt(30));
        QVERIFY(drag()->active());
        mouse.move(cellAt(to));
        mouse.release(cellAt(to));
        w->cell(30)->removeEventFilter(&doubleClicks);

        QCOMPARE(doubleClicks.seen, 1);
        QCOMPARE(drop.count(), 2);
        Board expected = before;
        if (moves) {
            expected[to] = 43;
            expected[30] = kGap;
        }
        QCOMPARE(s.intBoard, expected);
        QCOMPARE(s.blnGoodMove, moves ? True : False);
        QCOMPARE(dragVarsFault(s), QString());
        QCOMPARE(cellFault(*w), QString());
        QVERIFY(!drag()->active());
    }

    // Before the first deal, and after a deal until Clear Aces, the table has no gap and
    // no drop moves anything. Clear Aces leaves four gaps where the Aces lay and disables
    // only itself.
    void noMoveUntilClearAces_data()
    {
        QTest::addColumn<int>("deals");  // New Game, then Shuffles up to this many deals
        QTest::newRow("first deal") << 1;
        QTest::newRow("last deal") << 3;
    }

    void noMoveUntilClearAces()
    {
        QFETCH(int, deals);
        showWindow(std::make_unique<SeededRandom>(quint64(100 + deals)));
        const GameState& s = w->state();
        auto* cmdNew = child<QPushButton>("cmdNew");
        auto* cmdShuffle = child<QPushButton>("cmdShuffle");
        auto* cmdQuit = child<QPushButton>("cmdQuit");
        auto* cmdAces = child<QPushButton>("cmdAces");

        // Every pair of neighbours and every cell onto the first column of its row.
        auto dropEverywhere = [&] {
            const Board before = s.intBoard;
            for (int from = 0; from < kSlots; ++from) {
                mouse.drag(cellAt(from), {}, cellAt(from == kSlots - 1 ? 0 : from + 1));
                mouse.drag(cellAt(from), {}, cellAt(from - from % kColumns));
                QCOMPARE(s.blnGoodMove, False);
                QCOMPARE(dragVarsFault(s), QString());
            }
            QCOMPARE(s.intBoard, before);
        };

        dropEverywhere();
        for (int i = 0; i < kSlots; ++i) {
            QCOMPARE(w->cell(i)->picture(), kNoCard);
            QCOMPARE(w->cell(i)->accessibleName(), QStringLiteral("Empty"));
        }

        QTest::mouseClick(cmdNew, Qt::LeftButton);
        for (int d = 1; d < deals; ++d)
            QTest::mouseClick(cmdShuffle, Qt::LeftButton);
        QCOMPARE(s.intDealNo, Integer(deals + 1));
        dropEverywhere();
        QCOMPARE(cellFault(*w), QString());

        const Board dealt = s.intBoard;
        const bool shuffleEnabled = cmdShuffle->isEnabled();
        QCOMPARE(shuffleEnabled, deals < 3);
        QVERIFY(cmdAces->isEnabled());
        QTest::mouseClick(cmdAces, Qt::LeftButton);

        Board expected = dealt;
        for (int suit = 0; suit < 4; ++suit) {
            QCOMPARE(dealt[s.intAceSlot[suit]], Integer(suit * 13));
            expected[s.intAceSlot[suit]] = kGap;
        }
        QCOMPARE(s.intBoard, expected);
        QCOMPARE(cellFault(*w), QString());
        for (int suit = 0; suit < 4; ++suit) {
            QCOMPARE(w->cell(s.intAceSlot[suit])->picture(), kNoCard);
            QCOMPARE(w->cell(s.intAceSlot[suit])->accessibleName(), QStringLiteral("Gap"));
        }
        QVERIFY(!cmdAces->isEnabled());
        QVERIFY(cmdNew->isEnabled());
        QCOMPARE(cmdShuffle->isEnabled(), shuffleEnabled);
        QVERIFY(cmdQuit->isEnabled());
        QCOMPARE(s.intDealNo, Integer(deals + 1));
    }

    // A deal and Clear Aces made from the keyboard while the mouse still holds a drag: the
    // pressed slot now holds another card, so the drop must not move the card it recorded,
    // even where that card would be legal.
    void dealDuringDragMovesNothing()
    {
        // First deal: the Two of Clubs in slot 5. Second: the Ace of Spades in slot 0 and
        // the Two of Clubs elsewhere, so Clear Aces opens slot 0 to the Two recorded.
        const Board first = boardWith({{5, 14}});
        const Board second = boardWith({{0, 0}, {5, 20}, {44, 14}});
        std::vector<int> script(first.begin(), first.end());
        script.insert(script.end(), second.begin(), second.end());
        showWindow(ScriptedRandom::cards(script));
        QTest::mouseClick(child<QPushButton>("cmdNew"), Qt::LeftButton);
        const GameState& s = w->state();
        QCOMPARE(s.intBoard, first);

        mouse.press(cellAt(5));
        QCOMPARE(s.intFromCard, Integer(14));
        mouse.move(cellAt(0));
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);  // Shuffle
        QTRY_COMPARE(s.intDealNo, Integer(3));  // an access key clicks after a short show
        QCOMPARE(s.intBoard, second);
        QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);  // Clear Aces
        QTRY_COMPARE(s.intBoard[0], kGap);
        QVERIFY(drag()->active());
        mouse.move(at(w->cell(0), {4, 4}));
        mouse.release(at(w->cell(0), {4, 4}));

        Board expected = second;
        for (int suit = 0; suit < 4; ++suit)
            expected[s.intAceSlot[suit]] = kGap;
        QCOMPARE(s.intBoard, expected);
        QCOMPARE(s.blnGoodMove, False);
        QCOMPARE(dragVarsFault(s), QString());
        QCOMPARE(tableFault(s), QString());
        QCOMPARE(cellFault(*w), QString());

        // The Two, pressed where it now lies, goes into the gap.
        mouse.drag(cellAt(44), {}, cellAt(0));
        QCOMPARE(s.intBoard[0], Integer(14));
        QCOMPARE(s.blnGoodMove, True);
    }

    // The drop is judged on what the cell under the pointer holds at the release, not when
    // the pointer entered it: a deal or Clear Aces made from the keyboard while the
    // pointer rests on a cell changes what that cell holds. The Two of Spades, dragged from
    // slot 0 (a run the next deal keeps) onto slot 13 where the Ace of Clubs lies.
    void dropJudgedOnTheCellAtRelease_data()
    {
        QTest::addColumn<bool>("clearFirst");  // Clear Aces before the drag, Shuffle during it
        QTest::addColumn<bool>("moves");
        QTest::newRow("a deal fills the gap under the pointer") << true << false;
        QTest::newRow("Clear Aces opens a gap under the pointer") << false << true;
    }

    void dropJudgedOnTheCellAtRelease()
    {
        QFETCH(bool, clearFirst);
        QFETCH(bool, moves);
        const Board first = boardWith({{0, 1}, {13, 13}});
        const Board second = boardWith({{0, 1}});  // the deal keeps slot 0 and draws the rest
        std::vector<int> script(first.begin(), first.end());
        script.insert(script.end(), second.begin() + 1, second.end());
        showWindow(ScriptedRandom::cards(script));
        QTest::mouseClick(child<QPushButton>("cmdNew"), Qt::LeftButton);
        const GameState& s = w->state();
        QCOMPARE(s.intBoard, first);
        if (clearFirst)
            QTest::mouseClick(child<QPushButton>("cmdAces"), Qt::LeftButton);

        mouse.press(cellAt(0));
        mouse.move(cellAt(13));
        QCOMPARE(s.intToSlot, Integer(13));
        if (clearFirst) {
            QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
            QTRY_COMPARE(s.intDealNo, Integer(3));  // an access key clicks after a short show
            QCOMPARE(s.intBoard, second);
        } else {
            QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
            QTRY_COMPARE(s.intBoard[13], kGap);
        }
        QVERIFY(drag()->active());
        mouse.release(cellAt(13));

        Board expected = clearFirst ? second : first;
        if (!clearFirst)
            for (Integer ace : kAceCards)
                expected[std::find(first.begin(), first.end(), ace) - first.begin()] = kGap;
        if (moves) {
            expected[13] = 1;
            expected[0] = kGap;
        }
        QCOMPARE(s.intBoard, expected);
        QCOMPARE(s.blnGoodMove, moves ? True : False);
        QCOMPARE(tableFault(s), QString());
        QCOMPARE(cellFault(*w), QString());
        QCOMPARE(dragVarsFault(s), QString());
    }

    // Events that QTest sends straight to widgets (no implicit grab) drive the drag too:
    // a release delivered to a button ends the drag there, without a click.
    void widgetAddressedEvents()
    {
        play(fixture({{20, 42}, {21, G}, {30, 43}}));
        const GameState& s = w->state();
        auto* shuffle = child<QPushButton>("cmdShuffle");
        shuffle->setEnabled(true);
        QSignalSpy clicked(shuffle, &QPushButton::clicked);

        QTest::mousePress(w->cell(30), Qt::LeftButton);
        QTest::mouseMove(w->cell(21));
        QTest::mouseMove(shuffle);
        QTest::mouseRelease(shuffle, Qt::LeftButton);
        QVERIFY(!drag()->active());
        QVERIFY(!drag()->outlineVisible());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(s.intFromSlot, Integer(30));
        QCOMPARE(s.intToSlot, Integer(21));

        QTest::mousePress(w->cell(30), Qt::LeftButton);
        QTest::mouseMove(w->cell(21));
        QTest::mouseRelease(w->cell(21), Qt::LeftButton);
        QCOMPARE(s.intBoard[21], Integer(43));
        QCOMPARE(s.blnGoodMove, True);
        QCOMPARE(dragVarsFault(s), QString());
    }

    // A drag whose release never arrived (a modal box took it) ends at the next press, or
    // at the next move that comes with no button held, without a drop.
    void lostReleaseEndsTheDrag_data()
    {
        QTest::addColumn<bool>("moveFirst");
        QTest::newRow("next press") << false;
        QTest::newRow("next move without a button") << true;
    }

    void lostReleaseEndsTheDrag()
    {
        QFETCH(bool, moveFirst);
        play(fixture({{20, 42}, {21, G}, {30, 43}, {33, 1}}));
        const GameState& s = w->state();
        QSignalSpy drop(drag(), &CellDrag::dragDrop);
        mouse.press(cellAt(33));
        QVERIFY(drag()->active());
        mouse = Pointer();  // the release goes elsewhere and is lost
        mouse.bind(w->windowHandle());
        if (moveFirst) {
            mouse.move(cellAt(22));
            QVERIFY(!drag()->active());
            QVERIFY(!drag()->outlineVisible());
        }
        mouse.drag(cellAt(30), {}, cellAt(21));
        QCOMPARE(drop.count(), 1);
        QCOMPARE(s.intBoard[21], Integer(43));
        QCOMPARE(s.blnGoodMove, True);
        QVERIFY(!drag()->active());
    }

    // The outline: a thin frame the dragged cell's size, at the pointer with the offset of
    // the press, gone at the release. It lies above the window, so moving it repaints no
    // cell.
    void outlineFollowsThePointer()
    {
        play(fixture({}));
        QWidget* table = child("table");
        TableCell* source = w->cell(2);
        const QPoint grip(7, 11);
        auto frame = [](QRect r) {
            const int k = CellDrag::kOutlineWidth;
            return QRegion(r).subtracted(QRegion(r.adjusted(k, k, -k, -k)));
        };
        // What the outline's windows cover, in the table's coordinates.
        auto drawn = [&] {
            QRegion r;
            for (QWidget* part : table->findChildren<QWidget*>(QStringLiteral("dragOutline")))
                if (part->isVisible())
                    r += (part->mask().isEmpty() ? QRegion(part->rect()) : part->mask())
                             .translated(part->pos() - table->mapToGlobal(QPoint(0, 0)));
            return r;
        };

        QVERIFY(!drag()->outlineVisible());
        mouse.press(at(source, grip));
        QVERIFY(drag()->outlineVisible());
        QCOMPARE(drag()->outlineRect(), source->geometry());
        QCOMPARE(drawn(), frame(source->geometry()));

        // Let the table settle, then watch what a move across it repaints.
        QTest::qWait(20);
        std::map<TableCell*, QRegion> painted;
        struct PaintWatch : QObject {
            std::map<TableCell*, QRegion>* log = nullptr;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    (*log)[static_cast<TableCell*>(o)] += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } watch;
        watch.log = &painted;
        for (int i = 0; i < kSlots; ++i)
            w->cell(i)->installEventFilter(&watch);

        const QRect oldPlace = drag()->outlineRect();
        const QPoint target = at(w->cell(16), {20, 30});
        mouse.move(target);
        const QRect newPlace = drag()->outlineRect();
        QCOMPARE(newPlace, QRect(table->mapFromGlobal(target) - grip, source->size()));
        QCOMPARE(drawn(), frame(newPlace));
        QTest::qWait(20);
        QVERIFY(oldPlace != newPlace);
        for (const auto& [cell, region] : painted)
            QVERIFY2(region.isEmpty(), qPrintable(cell->objectName() + QStringLiteral(" repainted under the outline")));
        for (int i = 0; i < kSlots; ++i)
            w->cell(i)->removeEventFilter(&watch);

        mouse.release(target);
        QVERIFY(!drag()->outlineVisible());
        QVERIFY(drawn().isEmpty());
    }

    // Random mouse play through the window. After every action the table holds each card
    // once (and four gaps once the Aces are cleared), every cell shows its slot, and every
    // drop on a cell has reset the drag and judged the move as the rule says.
    void randomPlayKeepsTheTableWhole()
    {
        int actions = 100000;
#if defined(__SANITIZE_ADDRESS__)
        actions = 50000;  // the full run takes about half a minute there
#endif
        if (qEnvironmentVariableIsSet("TARNQUILL_RANDOM_ACTIONS"))
            actions = qEnvironmentVariableIntValue("TARNQUILL_RANDOM_ACTIONS");

        showWindow(std::make_unique<SeededRandom>(77));
        QRandomGenerator rng(20261214);
        GameState& s = w->state();
        auto* cmdNew = child<QPushButton>("cmdNew");
        auto* cmdShuffle = child<QPushButton>("cmdShuffle");
        auto* cmdQuit = child<QPushButton>("cmdQuit");
        auto* cmdAces = child<QPushButton>("cmdAces");
        auto* label = child<QLabel>("lblThrows");
        const QList<QPushButton*> playButtons{cmdNew, cmdShuffle, cmdAces};
        QTest::mouseClick(cmdNew, Qt::LeftButton);

        // What the test itself knows of the drag under way: the slot and card of the last
        // left press on a cell, and the board the last DragOver saw.
        int pressedSlot = -1;
        Integer pressedCard = kNoCard;
        Board boardAtOver{};
        int drops = 0, moves = 0;
        QString fault;
        const auto overSeen = connect(drag(), &CellDrag::dragOver, this, [&](Integer, Integer) { boardAtOver = s.intBoard; });
        const auto dropSeen = connect(drag(), &CellDrag::dragDrop, this, [&](Integer index) {
            ++drops;
            const bool want = pressedSlot >= 0 && legal(boardAtOver, pressedSlot, pressedCard, index);
            Board after = boardAtOver;
            if (want) {
                after[index] = pressedCard;
                after[pressedSlot] = kGap;
            }
            if (fault.isEmpty() && (s.blnGoodMove == True) != want)
                fault = QStringLiteral("drop of %1 from %2 on %3: verdict %4").arg(pressedCard).arg(pressedSlot).arg(index).arg(s.blnGoodMove);
            if (fault.isEmpty() && s.intBoard != after)
                fault = QStringLiteral("drop of %1 from %2 on %3 left the wrong table").arg(pressedCard).arg(pressedSlot).arg(index);
            if (fault.isEmpty())
                fault = dragVarsFault(s);
            moves += want;
        });
        auto disconnectAll = qScopeGuard([&] {
            disconnect(overSeen);
            disconnect(dropSeen);
        });

        auto randomCell = [&] { return int(rng.bounded(kSlots)); };
        auto pointIn = [&](QWidget* widget) {
            return at(widget, QPoint(int(rng.bounded(widget->width())), int(rng.bounded(widget->height()))));
        };
        auto gaps = [&] {
            QList<int> g;
            for (int i = 0; i < kSlots; ++i)
                if (s.intBoard[i] == kGap)
                    g << i;
            return g;
        };
        // A cell to press: any, or now and then the card that some gap would take.
        auto pressTarget = [&] {
            const QList<int> g = gaps();
            if (!g.isEmpty() && rng.bounded(2)) {
                const int to = g[rng.bounded(int(g.size()))];
                for (int i = 0; i < kSlots; ++i)
                    if (s.intBoard[i] != kGap && legal(s.intBoard, i, s.intBoard[i], to))
                        return i;
            }
            return randomCell();
        };
        // A place to move or release at: a cell (often a gap), a button, the deal label,
        // the table's background or outside the window.
        auto somewhere = [&]() -> QPoint {
            const int pick = int(rng.bounded(100));
            if (pick < 20 && (mouse.held() & Qt::LeftButton) && pressedSlot >= 0) {
                for (int to = 0; to < kSlots; ++to)
                    if (legal(s.intBoard, pressedSlot, pressedCard, to))
                        return pointIn(w->cell(to));
            }
            if (pick < 35) {
                const QList<int> g = gaps();
                if (!g.isEmpty())
                    return pointIn(w->cell(g[rng.bounded(int(g.size()))]));
            }
            if (pick < 80)
                return pointIn(w->cell(randomCell()));
            if (pick < 86)
                return pointIn(playButtons[rng.bounded(int(playButtons.size()))]);
            if (pick < 88)
                return pointIn(cmdQuit);
            if (pick < 91)
                return pointIn(label);
            if (pick < 96)
                return background();
            return outside() + QPoint(int(rng.bounded(40)), int(rng.bounded(40)));
        };
        const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

        // Each rating box shown on the offscreen platform warns that it cannot pass on size
        // hints; keep those out of the log.
        static QtMessageHandler passOn = nullptr;
        passOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains(QLatin1String("propagateSizeHints")))
                passOn(type, context, text);
        });
        auto restore = qScopeGuard([] { qInstallMessageHandler(passOn); });

        QElapsedTimer clock;
        clock.start();
        mouse.setPump(false);
        for (int n = 0; n < actions && fault.isEmpty(); ++n) {
            const int kind = int(rng.bounded(1000));
            if (kind < 300) {  // press a button of the mouse on a cell
                const Qt::MouseButton b = rng.bounded(5) ? Qt::LeftButton : buttons[rng.bounded(3)];
                if (mouse.held() & b)
                    continue;
                const int cell = pressTarget();
                const bool first = !mouse.held();
                const Integer card = s.intBoard[cell];
                mouse.press(pointIn(w->cell(cell)), b, Qt::KeyboardModifiers(rng.bounded(8) << 25));
                if (b == Qt::LeftButton) {
                    // With another button already down the press goes to the cell that
                    // button grabbed, as with real input; the game records that one.
                    if (first && (s.intFromSlot != cell || s.intFromCard != card))
                        fault = QStringLiteral("left press on %1 not recorded").arg(cell);
                    pressedSlot = s.intFromSlot;
                    pressedCard = s.intFromCard;
                }
            } else if (kind < 600) {
                mouse.move(somewhere());
            } else if (kind < 950) {  // release a held button somewhere
                if (!mouse.held())
                    continue;
                Qt::MouseButton b = Qt::LeftButton;
                while (!(mouse.held() & b))
                    b = buttons[rng.bounded(3)];
                mouse.release(somewhere(), b);
            } else if (kind < 985) {  // Clear Aces or Shuffle, by mouse when it is free, else by key
                const bool aces = kind < 970;
                QPushButton* button = aces ? cmdAces : cmdShuffle;
                if (!button->isEnabled())
                    continue;
                if (mouse.held())
                    button->click();  // what its access key does, without the key's short show
                else
                    QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
            } else {  // New Game, its rating box closed as soon as it shows
                ModalBoxCloser closer;
                if (mouse.held())
                    QTest::keyClick(w, Qt::Key_F2);
                else
                    QTest::mouseClick(cmdNew, Qt::LeftButton);
            }

            if (fault.isEmpty())
                fault = tableFault(s);
            if (fault.isEmpty() && (gaps().isEmpty() != cmdAces->isEnabled()))
                fault = QStringLiteral("Clear Aces enabled with gaps on the table");
            if (fault.isEmpty())
                fault = cellFault(*w);
            if (fault.isEmpty() && !mouse.held() && drag()->active())
                fault = QStringLiteral("drag still running with no button held");
            if (!fault.isEmpty())
                fault = QStringLiteral("action %1: %2").arg(n).arg(fault);
            if (n % 64 == 0)
                QCoreApplication::processEvents();
        }
        mouse.setPump(true);
        if (mouse.held())
            mouse.release(background(), Qt::LeftButton);
        qInfo("%d actions, %d drops on cells, %d moves, %lld ms", actions, drops, moves, clock.elapsed());
        QCOMPARE(fault, QString());
        QVERIFY(drops > actions / 20);
        QVERIFY(moves > actions / 200);
    }
};

QTEST_MAIN(TestMoves)
#include "tst_moves.moc"
