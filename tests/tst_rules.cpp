// The rules window: its text, title and layout, one instance, and how it closes.
#include "game/Program.h"
#include "game/Twips.h"
#include "game/frmTarnquill.h"
#include "info_windows/frmRules.h"
#include "support/TestRandom.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kRules = QStringLiteral(
    "The object of the game is to place all cards in suit and sequence.  You will have 3 deals to try and "
    "accomplish this.  Once you have made the initial deal, then you will be asked to remove the Aces.  "
    "This creates the spaces needed to move cards around.  A card can only go after the card below it and "
    "in the same suit. Like so:  If you have a 3 of Hearts with a blank after it, the ONLY CARD that can be "
    "played in that blank space is the 4 of Hearts.  The only exception to this is the Dueces (2's) which "
    "CAN ONLY be played at the beginning of the line. The round ends when all the open spaces are to the "
    "right of Kings as NOTHING can play after a King, it being the highest card.");

// Opens the rules the way a player does, through the game window's Help > Game Play action, so
// every test reaches the rules window through the game window that initTestCase loaded.
void gamePlay()
{
    frmTarnquill::instance()->findChild<QAction*>(QStringLiteral("mnuHelpGamePlay"))->trigger();
}

// Looks the label up on whichever rules window is current, so after a close and a reopen it finds
// the new window's label rather than the old one.
QLabel* lblRules()
{
    return frmRules::instance()->findChild<QLabel*>(QStringLiteral("lblRules"));
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setApplicationMetadata();
        // A handler that does nothing stands in for ending the program, so closing windows between
        // tests leaves the test run going.
        setEndProgramHandler([] {});
        frmTarnquill::load(std::make_unique<SeededRandom>(7))->show();
    }

    // Every test starts with no rules window and opens one, so a test that leaves a window loaded
    // makes the next init fail.
    void init()
    {
        QVERIFY(!frmRules::isLoaded());
        gamePlay();
        QVERIFY(frmRules::isLoaded());
    }

    void cleanup()
    {
        if (frmRules::isLoaded())
            frmRules::instance()->close();
        // Runs any deletion that close deferred, so the window is gone before the next init checks
        // that none is loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() { delete frmTarnquill::instance(); }

    void showsTheWholeRulesText()
    {
        // Checks kRules itself first: 680 characters and six double spaces, so an edit that
        // collapses the spaces after sentences fails here before the label is compared.
        QCOMPARE(kRules.size(), 680);
        QCOMPARE(kRules.count(QStringLiteral("  ")), 6);
        QCOMPARE(lblRules()->text(), kRules);
    }

    void titleFollowsTheGameWindow()
    {
        QCOMPARE(frmRules::instance()->windowTitle(), QStringLiteral("Murtovane's Tarnquill - Rules"));
    }

    void windowKind()
    {
        frmRules* rules = frmRules::instance();
        QVERIFY(rules->isVisible());
        QVERIFY(!rules->parentWidget());
        QVERIFY(!rules->isModal());
        // Masking with WindowType_Mask compares only the window type and ignores hint flags such
        // as title-bar buttons.
        QCOMPARE(rules->windowFlags() & Qt::WindowType_Mask, Qt::Window);  // own taskbar entry
        QCOMPARE(rules->size(), QSize(453, 318));
        // Unequal minimum and maximum sizes mean the window can be resized.
        QVERIFY(rules->minimumSize() != rules->maximumSize());
        const QImage icon = rules->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon, QImage(QStringLiteral(":/icons/rules-32.png")).convertToFormat(QImage::Format_ARGB32));
        // The rules window has its own icon, not the program's.
        QVERIFY(rules->windowIcon().cacheKey() != programIcon().cacheKey());
        QVERIFY(QTest::qWaitForWindowActive(rules));
    }

    void labelLayoutWrapsAndHoldsTheText()
    {
        QLabel* l = lblRules();
        QCOMPARE(l->geometry(), twips::rect(120, 240, 6495, 4335));
        QVERIFY(l->wordWrap());
        QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(l->autoFillBackground());
        // If the height the label needs at its own width fits in its height, the wrapped text
        // shows in full.
        QVERIFY(l->heightForWidth(l->width()) <= l->height());
    }

    void labelStaysPutWhenTheWindowIsResized_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(800, 600);
        QTest::newRow("smaller") << QSize(200, 150);
    }

    void labelStaysPutWhenTheWindowIsResized()
    {
        QFETCH(QSize, size);
        frmRules::instance()->resize(size);
        QCoreApplication::processEvents();
        // The label's geometry stays at its design rectangle both when the window grows and when
        // it shrinks.
        QCOMPARE(lblRules()->geometry(), twips::rect(120, 240, 6495, 4335));
    }

    void gamePlayAgainBringsTheSameWindowForward()
    {
        frmRules* rules = frmRules::instance();
        // The marker title and moved position would be lost if Game Play built or loaded the
        // window again, so keeping them shows that it only brought the same window forward.
        rules->setWindowTitle(QStringLiteral("marker"));  // Load would set it again
        rules->move(3, 4);
        frmTarnquill::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTarnquill::instance()));

        gamePlay();

        QCOMPARE(frmRules::instance(), rules);
        QCOMPARE(rules->windowTitle(), QStringLiteral("marker"));
        QCOMPARE(rules->pos(), QPoint(3, 4));
        QCOMPARE(lblRules()->text(), kRules);
        QVERIFY(QTest::qWaitForWindowActive(rules));
    }

    void gamePlayAfterClosingBuildsANewWindow()
    {
        QPointer<frmRules> first = frmRules::instance();
        first->close();
        QVERIFY(!frmRules::isLoaded());
        gamePlay();
        QVERIFY(frmRules::instance() != first.data());
        QCOMPARE(frmRules::instance()->windowTitle(), QStringLiteral("Murtovane's Tarnquill - Rules"));
        QCOMPARE(lblRules()->text(), kRules);
        // The closed window is deleted later through the event loop, so this waits until the
        // guarded pointer clears.
        QTRY_VERIFY(first.isNull());
    }

    void clicks_data()
    {
        QTest::addColumn<QPoint>("at");  // window pixels
        QTest::addColumn<QList<QPoint>>("path");  // moves between press and release, if any
        QTest::addColumn<bool>("closes");
        const QList<QPoint> still;
        // Margin points lie outside the label and label points inside it; a row closes the window
        // only when both the press and the release land on the window outside the label.
        QTest::newRow("top margin") << QPoint(200, 5) << still << true;
        QTest::newRow("left margin") << QPoint(3, 100) << still << true;
        QTest::newRow("right margin") << QPoint(449, 100) << still << true;
        QTest::newRow("label's text") << QPoint(20, 20) << still << false;
        QTest::newRow("label below the text") << QPoint(200, 280) << still << false;
        // A click is a press and a release on the window itself.
        QTest::newRow("margin, released off the window") << QPoint(200, 5) << QList<QPoint>{{-30, -40}} << false;
        // Leaving the window and coming back before release still counts as a click, because the
        // release lands on the margin.
        QTest::newRow("margin, off and back") << QPoint(200, 5) << QList<QPoint>{{-30, -40}, {210, 5}} << true;
        QTest::newRow("margin, released on the label") << QPoint(200, 5) << QList<QPoint>{{200, 100}} << false;
    }

    void clicks()
    {
        QFETCH(QPoint, at);
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, closes);
        QPointer<frmRules> rules = frmRules::instance();
        frmTarnquill* game = frmTarnquill::instance();
        // A known deal counter shows afterwards that neither closing nor ignoring a click touches
        // the game.
        game->state().intDealNo = 2;
        // For rows without moves, this first checks that the point hits the label exactly when the
        // row expects no close, so the row agrees with the layout.
        if (path.isEmpty())
            QCOMPARE(rules->childAt(at) == lblRules(), !closes);

        QWindow* window = rules->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (QPoint p : path)
            QTest::mouseMove(window, p);
        // The release comes at the last point of the path, or at the press point when there is no
        // path.
        QTest::mouseRelease(window, Qt::LeftButton, {}, path.isEmpty() ? at : path.last());

        QCOMPARE(frmRules::isLoaded(), !closes);
        if (closes)
            QTRY_VERIFY(rules.isNull());
        // The game is not touched either way.
        QCOMPARE(frmTarnquill::instance(), game);
        QVERIFY(game->isVisible());
        QCOMPARE(game->state().intDealNo, Integer(2));
    }

    void keysDoNotCloseIt()
    {
        frmRules* rules = frmRules::instance();
        QVERIFY(QTest::qWaitForWindowActive(rules));
        // Escape, Return, Space and a letter all leave the window open.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A})
            QTest::keyClick(rules->windowHandle(), key);
        QVERIFY(frmRules::isLoaded());
        QVERIFY(rules->isVisible());
    }
};

QTEST_MAIN(TestRules)
#include "tst_rules.moc"
