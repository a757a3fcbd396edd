// The game window as loaded: its starting state, layout, menus, centring and end, and the
// random draw the deals rest on.
#include "game/GameRules.h"
#include "game/TableCell.h"
#include "game/Twips.h"
#include "game/frmCards.h"
#include "game/frmTarnquill.h"
#include "game/Program.h"
#include "support/Boards.h"
#include "support/DesignLayout.h"
#include "support/RecordingView.h"
#include "support/TestRandom.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <array>

using namespace testsupport;

namespace {

// True when each of the four edges of `a` lies within `tolerance` pixels of the same edge of `b`.
// Because `right()` and `bottom()` are edges rather than sizes, a width that is off by one shows
// up only in the right edge.
bool near(const QRect& a, const QRect& b, int tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
        && qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

} // namespace

// Each slot runs against the single window held in `w`. Several slots replace it with a fresh
// window, so a slot sees either the window from `initTestCase` or the last one loaded. Qt Test
// runs the slots in the order they are declared, and `facesNotLoadedBeforeFirstDeal` depends on
// that order.
class TestGameState : public QObject {
    Q_OBJECT

    frmTarnquill* w = nullptr;
    // Counts calls to the end-program handler installed in `initTestCase`. `programEnds` zeroes it
    // just before each way of quitting, so every row must count exactly one.
    int endCalls = 0;

    // Looks the child up under whatever `w` currently is, so after `freshWindow` it finds the new
    // window's controls.
    template <typename T>
    T* child(const QString& name) const { return childOf<T>(w, name); }
    QWidget* table() const { return child<QWidget>("table"); }

    void freshWindow()
    {
        // A fixed seed makes every fresh window deal the same sequence on every run. The previous
        // window is left in place, not deleted.
        w = frmTarnquill::load(std::make_unique<SeededRandom>(11));
    }
    // A fresh window, shown and active; false when it never became active.
    bool activeFreshWindow()
    {
        freshWindow();
        w->show();
        w->activateWindow();
        // Waits for the window system to report the window active, because the key and focus tests
        // need keyboard focus in `w`.
        return QTest::qWaitForWindowActive(w);
    }

private slots:
    void initTestCase()
    {
        // Keeps the application alive when `w->close()` closes its last window, which the "closing
        // the window" row of `programEnds` does.
        QApplication::setQuitOnLastWindowClosed(false);
        // Replaces ending the program with a counter, so the quit paths can be observed without
        // leaving the test run.
        setEndProgramHandler([this] { ++endCalls; });
        freshWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanupTestCase()
    {
        delete w;
        // Clears the handler, which still captures `this`, before the test object goes away.
        setEndProgramHandler({});
    }

    // Must run first: nothing may have drawn a face yet.
    void facesNotLoadedBeforeFirstDeal()
    {
        QVERIFY(!frmCards::isLoaded());
        // Painting alone must not load the faces; only a deal may.
        w->repaint();
        QVERIFY(!frmCards::isLoaded());
    }

    void variablesAfterLoad()
    {
        const GameState& s = w->state();
        // After load every board, keep and Ace slot entry is zero, and the deal number starts at
        // 1.
        for (Integer v : s.intBoard)
            QCOMPARE(v, Integer(0));
        for (Integer v : s.intKeep)
            QCOMPARE(v, Integer(0));
        for (Integer v : s.intAceSlot)
            QCOMPARE(v, Integer(0));
        QCOMPARE(s.intDealNo, Integer(1));
        QCOMPARE(dragVarsFault(s, {0, 0, 0, 0, 0}), QString());
        QCOMPARE(s.blnGoodMove, False);
        QVERIFY(s.strMessage.isEmpty());
        QCOMPARE(w->strMessage(), QString());
        QCOMPARE(s.strGameTitle, QStringLiteral("Murtovane's Tarnquill"));
    }

    void controlsAfterLoad()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Murtovane's Tarnquill"));
        QVERIFY(child<QPushButton>("cmdNew")->isEnabled());
        QVERIFY(child<QPushButton>("cmdQuit")->isEnabled());
        QVERIFY(!child<QPushButton>("cmdShuffle")->isEnabled());
        QVERIFY(!child<QPushButton>("cmdAces")->isEnabled());
        QCOMPARE(child<QPushButton>("cmdNew")->text(), QStringLiteral("&New Game"));
        QCOMPARE(child<QPushButton>("cmdShuffle")->text(), QStringLiteral("&Shuffle"));
        QCOMPARE(child<QPushButton>("cmdQuit")->text(), QStringLiteral("&Quit"));
        QCOMPARE(child<QPushButton>("cmdAces")->text(), QStringLiteral("Clear &Aces"));
        auto* label = child<QLabel>("lblThrows");
        QVERIFY(!label->isVisible());
        QVERIFY(label->text().isEmpty());
        // The bound is inclusive, so one more cell than `kSlots` is checked. All cells show
        // `kNoCard` and read "Empty", but only slots 0 to `kSlots`-1 are visible; cell `kSlots`
        // stays hidden.
        for (int i = 0; i <= kSlots; ++i) {
            QCOMPARE(w->cell(i)->picture(), kNoCard);
            QCOMPARE(w->cell(i)->accessibleName(), QStringLiteral("Empty"));
            QCOMPARE(w->cell(i)->isVisible(), i < kSlots);
        }
        QCOMPARE(table()->palette().color(QPalette::Window), QColor(0, 128, 128));
        // New Game holds the focus; the buttons are tabbed through in their row's order.
        QCOMPARE(w->focusWidget(), child<QWidget>("cmdNew"));
        QWidget* next = child<QWidget>("cmdNew");
        // For each expected name, follows the focus chain past any widget that is not a
        // `QPushButton`. The next button reached must carry that name, which fixes the tab order
        // as New, Shuffle, Quit, Aces.
        for (const char* name : {"cmdShuffle", "cmdQuit", "cmdAces"}) {
            do
                next = next->nextInFocusChain();
            while (!qobject_cast<QPushButton*>(next));
            QCOMPARE(next->objectName(), QString::fromLatin1(name));
        }
        for (const char* name : {"cmdNew", "cmdShuffle", "cmdQuit", "cmdAces"}) {
            // With no default or auto-default button, Enter goes to the focused button.
            // `focusedButtonTakesKeys` depends on this.
            QVERIFY(!child<QPushButton>(name)->isDefault());
            QVERIFY(!child<QPushButton>(name)->autoDefault());
        }
    }

    void layoutAtDesignSize()
    {
        // 707 by 333 pixels is the table's client area at design size, and it is also what the
        // resize test doubles.
        QCOMPARE(table()->size(), QSize(707, 333));
        for (const ControlRect& c : designLayout()) {
            const QRect want = twips::rect(c.left, c.top, c.width, c.height);
            // At design size each control's geometry must equal its twips rectangle exactly. The
            // tolerance applies only after scaling.
            QVERIFY2(child<QWidget>(c.name)->geometry() == want, qPrintable(c.name));
        }
        QVERIFY(!child<QWidget>("Image1_52")->isVisible());
    }

    void menus()
    {
        struct Item {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
        };
        const Item items[] = {
            {"mnuGameNew", "&New", QKeySequence(Qt::Key_F2)},
            {"mnuGameQuit", "&Quit", QKeySequence(Qt::Key_F4)},
            {"mnuHelpAbout", "&About", QKeySequence()},
            {"mnuHelpGamePlay", "Game &Play", QKeySequence()},
        };
        QCOMPARE(child<QMenu>("mnuGame")->title(), QStringLiteral("&Game"));
        QCOMPARE(child<QMenu>("mnuHelp")->title(), QStringLiteral("&Help"));
        QCOMPARE(child<QMenu>("mnuGame")->actions().size(), 2);
        QCOMPARE(child<QMenu>("mnuHelp")->actions().size(), 2);
        for (const Item& it : items) {
            auto* a = child<QAction>(it.name);
            QCOMPARE(a->text(), QString::fromUtf8(it.caption));
            QCOMPARE(a->shortcut(), it.shortcut);
            QVERIFY(a->isEnabled() && a->isVisible());
        }
    }

    // A resize to twice the client area scales every control and font, and touches no state.
    void resizeScalesLayoutNotState()
    {
        // Deals first so the state has cards to compare, and so Shuffle is enabled for the check
        // further down.
        w->cmdNew_Click();
        const GameState before = w->state();
        std::array<Integer, kSlots> pictures;
        for (int i = 0; i < kSlots; ++i)
            pictures[i] = w->cell(i)->picture();
        const qreal labelPoints = child<QLabel>("lblThrows")->font().pointSizeF();
        const QFont buttonFont = child<QPushButton>("cmdNew")->font();

        const QSize outer = w->size();
        // Grows the outer size by exactly the table's size. With the frame and menu bar unchanged,
        // this doubles the table. The resize is delivered through events, hence `QTRY_COMPARE`.
        w->resize(outer + QSize(707, 333));
        QTRY_COMPARE(table()->size(), QSize(2 * 707, 2 * 333));
        for (const ControlRect& c : designLayout()) {
            const QRect d = twips::rect(c.left, c.top, c.width, c.height);
            const QRect want(2 * d.x(), 2 * d.y(), 2 * d.width(), 2 * d.height());
            // Scaling may round an edge one pixel either way. For example, a control at x = 8 must
            // land at 15, 16 or 17.
            QVERIFY2(near(child<QWidget>(c.name)->geometry(), want, 1), qPrintable(c.name));
        }
        QCOMPARE(child<QLabel>("lblThrows")->font().pointSizeF(), 2 * labelPoints);
        // A font set in pixels reports a `pointSizeF` of -1, so the test compares whichever size
        // unit the button's font actually uses.
        if (buttonFont.pointSizeF() > 0)
            QCOMPARE(child<QPushButton>("cmdNew")->font().pointSizeF(), 2 * buttonFont.pointSizeF());
        else
            QCOMPARE(child<QPushButton>("cmdNew")->font().pixelSize(), 2 * buttonFont.pixelSize());

        const GameState& after = w->state();
        QCOMPARE(after.intBoard, before.intBoard);
        QCOMPARE(after.intKeep, before.intKeep);
        QCOMPARE(after.intAceSlot, before.intAceSlot);
        QCOMPARE(after.intDealNo, before.intDealNo);
        QCOMPARE(after.strMessage, before.strMessage);
        for (int i = 0; i < kSlots; ++i)
            QCOMPARE(w->cell(i)->picture(), pictures[i]);
        QVERIFY(child<QPushButton>("cmdShuffle")->isEnabled());

        // Shrinking back must restore the exact design geometry, not an approximation.
        w->resize(outer);
        QTRY_COMPARE(table()->size(), QSize(707, 333));
        QCOMPARE(child<QWidget>("cmdNew")->geometry(), twips::rect(120, 4080, 1215, 495));
    }

    // The first deal reads the faces, which loads their window; it stays hidden.
    void facesLoadedHiddenByFirstDeal()
    {
        freshWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Deals from this new window and then checks that the faces window is loaded but hidden,
        // even after a repaint.
        w->cmdNew_Click();
        QVERIFY(frmCards::isLoaded());
        QVERIFY(!frmCards::instance()->isVisible());
        w->repaint();
        QVERIFY(!frmCards::instance()->isVisible());
    }

    void loadCentresOuterFrame()
    {
        freshWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect screen = w->screen()->geometry();
        const QRect frame = w->frameGeometry();
        // The expected left is the screen's left plus half the screen width minus half the frame
        // width. For example, a 1920-pixel screen and an 800-pixel frame give 560. Halving odd
        // sizes explains the one-pixel tolerance.
        const double left = screen.left() + screen.width() / 2.0 - frame.width() / 2.0;
        const double top = screen.top() + screen.height() / 2.0 - frame.height() / 2.0;
        QVERIFY2(qAbs(frame.left() - left) <= 1, qPrintable(QStringLiteral("left %1, want %2").arg(frame.left()).arg(left)));
        QVERIFY2(qAbs(frame.top() - top) <= 1, qPrintable(QStringLiteral("top %1, want %2").arg(frame.top()).arg(top)));
    }

    // No bound: a window larger than the screen goes to a negative position.
    void centringHasNoBound_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("position");
        // Worked rows: (800 - 707) / 2 = 46.5 and (801 - 708) / 2 = 46.5, both within one of 47.
        // (600 - 800) / 2 = -100, which nothing clamps to zero.
        QTest::newRow("fits") << 800 << 707 << 47;
        QTest::newRow("odd halves") << 801 << 708 << 47;
        QTest::newRow("larger than the screen") << 600 << 800 << -100;
    }
    void centringHasNoBound()
    {
        QFETCH(int, screen);
        QFETCH(int, outer);
        QFETCH(int, position);
        QVERIFY(qAbs(twips::centred(screen, outer) - position) <= 1);
    }

    void programEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Game > Quit") << "menu";
        QTest::newRow("F4") << "F4";
        QTest::newRow("closing the window") << "close";
    }
    void programEnds()
    {
        QFETCH(QString, how);
        QVERIFY(activeFreshWindow());
        // Starts a game first so each quit path runs mid-game.
        w->cmdNew_Click();  // in the middle of a game: still no rating or dialog
        endCalls = 0;
        if (how == "menu")
            child<QAction>("mnuGameQuit")->trigger();
        else if (how == "F4")
            QTest::keyClick(w, Qt::Key_F4);
        else
            w->close();
        QCOMPARE(endCalls, 1);
        // Quitting must leave no modal box open and no message in the state.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->state().strMessage, QString());
    }

    // Space, Enter and the keypad's Enter press the button that has the focus.
    void focusedButtonTakesKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void focusedButtonTakesKeys()
    {
        QFETCH(int, key);
        QVERIFY(activeFreshWindow());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("cmdNew"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // A fresh window starts at deal 1. New Game makes it 2, and Shuffle, reached by Tab, makes
        // it 3.
        QCOMPARE(w->state().intDealNo, Integer(2));
        // Then on Shuffle, tabbed to.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("cmdShuffle"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(w->state().intDealNo, Integer(3));
        for (const char* name : {"cmdNew", "cmdShuffle", "cmdQuit", "cmdAces"})
            QVERIFY(!child<QPushButton>(name)->isDefault());
    }

    // RandomInt over the deal's bounds and the edges of its contract.
    void randomIntBounds_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("deal") << 0 << 51;
        QTest::newRow("equal bounds") << 7 << 7;
        QTest::newRow("equal zero") << 0 << 0;
        QTest::newRow("negative") << -5 << 5;
    }
    void randomIntBounds()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        GameState s;
        NullView view;
        CountingClockRandom random;
        // A throwaway state, a view that draws nothing and a counting random source let
        // `RandomInt` run without a window.
        GameRules rules(s, view, random);
        Integer loVal = Integer(lo);
        Integer hiVal = Integer(hi);
        // One counter per value in range. For example, -5..5 needs 11 counters, and `v - lo` maps
        // -5 to index 0.
        std::vector<int> hits(hi - lo + 1);
        for (int n = 0; n < 20000; ++n) {
            const Integer v = rules.RandomInt(loVal, hiVal);
            QVERIFY(v >= lo && v <= hi);
            ++hits[v - lo];
        }
        // The bounds are passed as named variables, so these checks confirm the call leaves both
        // values as they were.
        QCOMPARE(loVal, Integer(lo));
        QCOMPARE(hiVal, Integer(hi));
        // Every value in range must appear at least once. For 0..51 that is about 385 expected
        // hits each over 20000 draws.
        QVERIFY(std::find(hits.begin(), hits.end(), 0) == hits.end());
        // Each call reseeds the source once and draws once.
        QCOMPARE(random.reseeds(), std::size_t(20000));
        QCOMPARE(random.draws(), std::size_t(20000));
    }

    // Uniform over 0..51 for calls back to back, with the real clock and with a clock
    // reading that never changes.
    void randomIntUniform_data()
    {
        QTest::addColumn<bool>("frozenClock");
        QTest::newRow("clock") << false;
        QTest::newRow("clock never advances") << true;
    }
    void randomIntUniform()
    {
        QFETCH(bool, frozenClock);
        GameState s;
        NullView view;
        // The frozen row passes a fixed clock reading to the source; the other row uses the real
        // clock.
        std::unique_ptr<CountingClockRandom> random = frozenClock
            ? std::make_unique<CountingClockRandom>(0x0123456789ABCDEFull)
            : std::make_unique<CountingClockRandom>();
        GameRules rules(s, view, *random);
        constexpr int kCalls = 520000;
        // 520000 / 52 gives 10000 expected hits per value.
        constexpr double kExpected = kCalls / 52.0;
        std::array<int, 52> hits{};
        int repeats = 0;
        // -1 is outside 0..51, so the first draw never counts as a repeat.
        Integer last = -1;
        for (int n = 0; n < kCalls; ++n) {
            const Integer v = rules.RandomInt(0, 51);
            QVERIFY(v >= 0 && v <= 51);
            ++hits[v];
            repeats += v == last;
            last = v;
        }
        double chi2 = 0;
        for (int h : hits)
            chi2 += (h - kExpected) * (h - kExpected) / kExpected;
        // Upper 0.99999 quantile of chi-square with 51 degrees of freedom (regularised
        // incomplete gamma inverted numerically): a fair source fails 1 run in 100,000.
        constexpr double kCritical = 105.96;
        // The repeat check that follows allows up to 10000 × 1.1 = 11000 repeats. A fair source
        // gives about 10000, while a source that returns the same value on every call would give
        // nearly 520000.
        QVERIFY2(chi2 < kCritical, qPrintable(QStringLiteral("chi-square %1").arg(chi2)));
        // Back-to-back calls repeat the previous value about 1 time in 52, not always.
        QVERIFY2(repeats < kCalls / 52 * 1.1, qPrintable(QString::number(repeats)));
    }
};

// Creates the `QApplication` and runs the private slots in the order they are declared.
QTEST_MAIN(TestGameState)
#include "tst_gamestate.moc"
