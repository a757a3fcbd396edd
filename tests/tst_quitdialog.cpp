// The game window's Quit button and the quit dialog it opens.
#include "game/Program.h"
#include "game/Twips.h"
#include "game/frmNewOld.h"
#include "game/frmTarnquill.h"
#include "support/Boards.h"
#include "support/Fonts.h"
#include "support/ModalBox.h"
#include "support/TestRandom.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// The rating box's text when Quit ends a game that has had no Shuffle yet: the rows for 0 and 1
// deals in quitRatesAndEndsProgram_data expect it, while the rows with Shuffles expect a rating
// from the kept cards.
const QString kBoss = QStringLiteral("You're the boss!");
// The remark for deal counter 3 holds a CR LF pair; counter3MessageDrawsTwoLinesWithoutStrayGlyph
// checks that the carriage return draws nothing and the text shows on two lines.
const QString kCounter3 = QStringLiteral("Not as easy as you thought, eh?\r\nAre you sure you want to quit?");

// The deals of every test's game, scripted so that each rating is known: the first deal
// puts the Two to the King of Spades in slots 0 to 11, which the second deal keeps (12
// cards, "Better Luck next time!"); the second adds the Two to the Four of Clubs in slots
// 13 to 15, which the third deal keeps with the Spades (15 cards, "Almost half way!").
std::unique_ptr<RandomSource> scriptedDeals()
{
    const Board first = boardWith(run(0, 1, 12));
    const Board later = boardWith(run(0, 1, 12, run(13, 14, 3)));
    // The script opens with every card of the first board; each later deal then adds cards only
    // for the slots the board before it does not keep.
    std::vector<int> cards(first.begin(), first.end());
    // For each earlier board, the unkept slots are filled with the cards `later` holds there, so
    // the boards after the first both come out as `later`.
    for (const Board& kept : {first, later}) {
        // The slots the game is expected to keep from this board; count() is used only as a
        // membership test.
        const std::set<int> keeps = expectedKept(kept);
        for (int slot = 0; slot < kSlots; ++slot)
            if (!keeps.count(slot))
                cards.push_back(later[slot]);
    }
    // The game draws its deals from this list in this order: the first board, then the refills for
    // the second deal, then those for the third.
    return ScriptedRandom::cards(cards);
}

// What a modal message box showed, and what stood around it, before it was closed.
struct BoxSeen {
    // The box's body text.
    QString text;
    // The box's window caption.
    QString title;
    // Every standard button the box offered, merged into one flag set by closingBoxes so that a
    // single comparison checks them all.
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool dialogOpen = false;  // the quit dialog was still showing under the box
    int endsBefore = 0;       // program ends observed before the box was closed
};

// Rows of the image that hold anything but the background, counted as bands.
int inkBands(const QImage& image)
{
    // The top-left pixel is taken as the background; any other colour in a row counts as ink.
    const QRgb background = image.pixel(0, 0);
    int bands = 0;
    bool inBand = false;
    // A band is a run of consecutive inked rows, counted once where it starts; for example blank
    // rows 0-3, ink 4-12, blank 13-15 and ink 16-24 give 2.
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // The scan of a row stops at its first inked pixel.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixel(x, y) != background;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// Estimates how many lines the label wraps the text into: the height of the wrapped text divided
// by the height of one line, rounded, so 32 px over a 16 px line gives 2.
int wrappedLines(const QLabel* label, const QString& text)
{
    const QFontMetrics fm(label->font());
    // The label's own alignment plus word wrap, so lines break at the label's width as it draws
    // them.
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    const QRect box(QPoint(0, 0), label->size());
    return qRound(double(fm.boundingRect(box, flags, text).height()) / fm.boundingRect(box, flags, QStringLiteral("X")).height());
}

} // namespace

// Each test gets a fresh game window from init and loses it in cleanup, together with any quit
// dialog still loaded.
class tst_QuitDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quitShowsMessageForCounter_data();
    void quitShowsMessageForCounter();
    void counter3MessageDrawsTwoLinesWithoutStrayGlyph();
    void dialogWindow();
    void controlsInPlace_data();
    void controlsInPlace();
    void loadCentresOnScreenEachTimeItLoads();
    void secondQuitReusesDialogWhereItStands();
    void newGameBeforeFirstDeal();
    void newGameAfterThirdDealRatesAndDeals();
    void resumeLeavesGameAsItWas();
    void quitRatesAndEndsProgram_data();
    void quitRatesAndEndsProgram();
    void textStaysWhileTheGameGoesOn_data();
    void textStaysWhileTheGameGoesOn();
    void endingTheProgramTakesTheDialog_data();
    void endingTheProgramTakesTheDialog();
    void keyboard_data();
    void keyboard();
    void tabCyclesButtonsAndNoneIsDefault();
    void titleBarCloseChangesNothing();

private:
    // Looks up a push button of the game window by its object name.
    QPushButton* gameButton(const char* name) const { return childOf<QPushButton>(m_game, name); }
    // 0: no game dealt; 1: New Game; 2 and 3: one and two Shuffles after it.
    void deal(int deals);
    // Clicks the game's Quit button and returns the quit dialog, or nullptr if none is loaded
    // afterwards.
    frmNewOld* pressQuit();
    // Runs the action while every modal message box it opens is closed, and returns what each box
    // showed, in the order they appeared.
    QList<BoxSeen> closingBoxes(const std::function<void()>& action);
    // Delivers pending deferred deletes, so a dialog closed with WA_DeleteOnClose is really gone
    // before isLoaded() is checked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Created by init, deleted by cleanup; endingTheProgramTakesTheDialog sets it to null because
    // the program's end deletes the window.
    frmTarnquill* m_game = nullptr;
    // How many times the end-program handler has run in the current test.
    int m_ends = 0;
};

void tst_QuitDialog::initTestCase()
{
    // The tests close dialogs and game windows; without this, closing the last one would quit the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    setApplicationMetadata();
    // Observe the end of the program without leaving the test.
    setEndProgramHandler([this] { ++m_ends; });
}

void tst_QuitDialog::init()
{
    // Reset for each test so m_ends counts only what this test caused.
    m_ends = 0;
    // The scripted deals make each board, and so each rating, known in advance.
    m_game = frmTarnquill::load(scriptedDeals());
    m_game->show();
    // Focus and keyboard tests need the game window truly active before the dialog opens.
    QVERIFY(QTest::qWaitForWindowActive(m_game));
}

void tst_QuitDialog::cleanup()
{
    // The dialog has no parent widget, so deleting the game window would not take it; it is
    // deleted here first.
    if (frmNewOld::isLoaded())
        delete frmNewOld::instance();
    delete m_game;
    m_game = nullptr;
    // Runs deferred deletions now, so they do not carry over into the next test.
    flushDeletes();
}

void tst_QuitDialog::deal(int deals)
{
    // With deals 0 nothing is clicked and the deal counter stays 1.
    if (deals >= 1)
        gameButton("cmdNew")->click();
    // The loop starts at 1, so deals 3 gives New Game and two Shuffles.
    for (int i = 1; i < deals; ++i)
        gameButton("cmdShuffle")->click();
}

frmNewOld* tst_QuitDialog::pressQuit()
{
    gameButton("cmdQuit")->click();
    return frmNewOld::isLoaded() ? frmNewOld::instance() : nullptr;
}

QList<BoxSeen> tst_QuitDialog::closingBoxes(const std::function<void()>& action)
{
    QList<BoxSeen> seen;
    // This callback runs while each box is still open, so it records whether the dialog shows and
    // how many ends happened before the box was closed; the remaining fields are filled in after
    // the action returns.
    ModalBoxCloser closer([&] {
        seen.append({{}, {}, {}, {}, frmNewOld::isLoaded() && frmNewOld::instance()->isVisible(), m_ends});
    });
    action();
    // closer.seen() holds one entry per closed box, in the same order as the records made by the
    // callback.
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const ModalBoxCloser::Seen& box = closer.seen()[i];
        seen[i].text = box.text;
        seen[i].title = box.caption;
        seen[i].icon = box.icon;
        for (QMessageBox::StandardButton b : box.standardButtons)
            seen[i].buttons |= b;
    }
    return seen;
}

void tst_QuitDialog::quitShowsMessageForCounter_data()
{
    // deals is how many deals to make, dealNo the counter expected after them, and lines how many
    // lines the remark should wrap into.
    QTest::addColumn<int>("deals");
    QTest::addColumn<int>("dealNo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lines");

    // The counter is always one more than the number of deals: 0 deals leave it at 1, and 3 deals
    // bring it to 4.
    QTest::newRow("before the first deal") << 0 << 1 << QStringLiteral("Quitting already?") << 1;
    QTest::newRow("after New Game") << 1 << 2 << QStringLiteral("You 've barely started, are you sure you want to quit?") << 2;
    QTest::newRow("after the first Shuffle") << 2 << 3 << kCounter3 << 2;
    QTest::newRow("after the second Shuffle") << 3 << 4 << QStringLiteral("Ahh, come on!") << 1;
}

void tst_QuitDialog::quitShowsMessageForCounter()
{
    QFETCH(int, deals);
    QFETCH(int, dealNo);
    QFETCH(QString, message);
    QFETCH(int, lines);

    deal(deals);
    QCOMPARE(m_game->state().intDealNo, dealNo);
    const GameState before = m_game->state();
    // Recorded so the check below shows that pressing Quit leaves the Shuffle button's state as it
    // was.
    const bool shuffleEnabled = gameButton("cmdShuffle")->isEnabled();

    // No dialog exists until Quit is pressed.
    QVERIFY(!frmNewOld::isLoaded());
    frmNewOld* dialog = pressQuit();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_game->strMessage(), message);
    QCOMPARE(dialog->lblNewOld->text(), message);

    // Nothing of the game changes but strMessage, and the game stays usable.
    QCOMPARE(m_game->state().intDealNo, before.intDealNo);
    QCOMPARE(m_game->state().intBoard, before.intBoard);
    QCOMPARE(m_game->state().intKeep, before.intKeep);
    QCOMPARE(gameButton("cmdShuffle")->isEnabled(), shuffleEnabled);
    QVERIFY(m_game->isEnabled());
    QVERIFY(gameButton("cmdQuit")->isEnabled());

    // The message shows whole in the label, on the lines it needs.
    const QLabel* label = dialog->lblNewOld;
    // The space the remark needs when wrapped at the label's size; the check prints that size if
    // it does not fit.
    const QRect need = QFontMetrics(label->font())
                           .boundingRect(QRect(QPoint(0, 0), label->size()), int(label->alignment()) | Qt::TextWordWrap, message);
    QVERIFY2(need.width() <= label->width() && need.height() <= label->height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(need.width()).arg(need.height())));
    // The rest depends on the exact fonts, so it is skipped without the test fonts.
    SKIP_WITHOUT_TEST_FONTS();
    QCOMPARE(wrappedLines(label, message), lines);
}

void tst_QuitDialog::counter3MessageDrawsTwoLinesWithoutStrayGlyph()
{
    // Two deals bring the counter to 3, whose remark is kCounter3.
    deal(2);
    QLabel* label = pressQuit()->lblNewOld;
    QCOMPARE(label->text(), kCounter3);
    const QImage shown = label->grab().toImage();

    // Drawn exactly as the same text with a bare line break: the carriage return leaves no mark.
    label->setText(QString(kCounter3).remove(QLatin1Char('\r')));
    const QImage lineFeedOnly = label->grab().toImage();
    QCOMPARE(shown, lineFeedOnly);
    // Two bands of ink mean exactly two drawn lines of text.
    QCOMPARE(inkBands(shown), 2);
}

void tst_QuitDialog::dialogWindow()
{
    frmNewOld* dialog = pressQuit();
    QCOMPARE(dialog->objectName(), QStringLiteral("frmNewOld"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog Caption"));
    // Without a parent the dialog is its own top-level window, not one owned by the game window.
    QVERIFY(!dialog->parentWidget());
    QVERIFY(dialog->isWindow());
    const Qt::WindowFlags flags = dialog->windowFlags();
    // An ordinary window that the game window can cover (its taskbar state is on the
    // native window, checked end to end).
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // CustomizeWindowHint makes only the listed hints show: a title and a close button, with no
    // minimise or maximise button.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog->size(), QSize(324, 105));
    // Equal minimum and maximum sizes mean the player cannot resize the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // Closing deletes the dialog, which is why the tests flush deletes before checking isLoaded().
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The program icon, in each of its sizes.
    const QIcon icon = dialog->windowIcon();
    // The same list of sizes first, then the same pixels at each size.
    QCOMPARE(icon.availableSizes(), programIcon().availableSizes());
    for (const QSize& size : programIcon().availableSizes())
        QCOMPARE(icon.pixmap(size).toImage(), programIcon().pixmap(size).toImage());
}

void tst_QuitDialog::controlsInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");

    // Positions and sizes in twips, turned into pixels by twips::rect before comparison; the label
    // has no caption to check.
    QTest::newRow("lblNewOld") << QStringLiteral("lblNewOld") << QRect(1080, 120, 2640, 435) << QString();
    QTest::newRow("cmdNewGame") << QStringLiteral("cmdNewGame") << QRect(480, 960, 1215, 375) << QStringLiteral("&New Game");
    QTest::newRow("cmdResume") << QStringLiteral("cmdResume") << QRect(1800, 960, 1215, 375) << QStringLiteral("&Resume");
    QTest::newRow("cmdQuit") << QStringLiteral("cmdQuit") << QRect(3120, 960, 1215, 375) << QStringLiteral("&Quit");
}

void tst_QuitDialog::controlsInPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);

    frmNewOld* dialog = pressQuit();
    auto* control = dialog->findChild<QWidget*>(name);
    QVERIFY(control);
    // The control must stand exactly where the twips rectangle, converted to pixels, puts it.
    QCOMPARE(control->geometry(), twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        // StrongFocus lets each button take focus by Tab and by click.
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    } else {
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(label->wordWrap());
        // The label never takes focus, so Tab moves only among the three buttons.
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void tst_QuitDialog::loadCentresOnScreenEachTimeItLoads()
{
    // A QPointer, so it reads null once the closed dialog has been deleted.
    QPointer<frmNewOld> first = pressQuit();
    QCOMPARE(first->pos(), centredTopLeft(*first));

    // Moved away first, so the second load cannot pass just by inheriting this position.
    first->move(10, 20);
    first->close();
    flushDeletes();
    QVERIFY(first.isNull());
    QVERIFY(!frmNewOld::isLoaded());

    frmNewOld* second = pressQuit();
    QVERIFY(second->isVisible());
    QCOMPARE(second->pos(), centredTopLeft(*second));
    // No deal has been made, so the counter is still 1 and its remark shows.
    QCOMPARE(second->lblNewOld->text(), QStringLiteral("Quitting already?"));
    QVERIFY(QTest::qWaitForWindowActive(second));
    // New Game takes the focus each time the dialog loads.
    QCOMPARE(QApplication::focusWidget(), second->cmdNewGame);
}

void tst_QuitDialog::secondQuitReusesDialogWhereItStands()
{
    deal(1);
    QPointer<frmNewOld> dialog = pressQuit();
    QCOMPARE(dialog->lblNewOld->text(), QStringLiteral("You 've barely started, are you sure you want to quit?"));
    dialog->move(30, 40);
    // Focus is moved to Quit so the second press can be seen to return it to New Game.
    dialog->cmdQuit->setFocus();

    // Shuffle raises the counter to 3 while the dialog stays open.
    gameButton("cmdShuffle")->click();
    QCOMPARE(pressQuit(), dialog.data());
    // The reused dialog keeps the place it was moved to and is not centred again.
    QCOMPARE(dialog->pos(), QPoint(30, 40));
    QCOMPARE(dialog->lblNewOld->text(), kCounter3);
    QCOMPARE(m_game->strMessage(), kCounter3);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), dialog->cmdNewGame);

    // Counts top-level quit dialogs: pressing Quit twice must still leave exactly one.
    int dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        dialogs += qobject_cast<frmNewOld*>(w) != nullptr;
    QCOMPARE(dialogs, 1);
}

void tst_QuitDialog::newGameBeforeFirstDeal()
{
    frmNewOld* dialog = pressQuit();
    // New Game before any deal rates nothing, so no box appears.
    const QList<BoxSeen> boxes = closingBoxes([dialog] { dialog->cmdNewGame->click(); });
    QVERIFY(boxes.isEmpty());
    // The counter goes from 1 to 2, as after the game's own New Game.
    QCOMPARE(m_game->state().intDealNo, 2);
    QVERIFY(gameButton("cmdShuffle")->isEnabled());
    // With no rating shown, strMessage keeps the remark that was set when Quit was pressed.
    QCOMPARE(m_game->strMessage(), QStringLiteral("Quitting already?"));
    flushDeletes();
    QVERIFY(!frmNewOld::isLoaded());
    QCOMPARE(m_ends, 0);
}

void tst_QuitDialog::newGameAfterThirdDealRatesAndDeals()
{
    // Three deals leave the counter at 4 and Shuffle disabled.
    deal(3);
    QVERIFY(!gameButton("cmdShuffle")->isEnabled());
    frmNewOld* dialog = pressQuit();
    QCOMPARE(dialog->lblNewOld->text(), QStringLiteral("Ahh, come on!"));
    // The rating for the 15 cards kept on the third board.
    const QString rating = QStringLiteral("Almost half way!");

    const QList<BoxSeen> boxes = closingBoxes([dialog] { dialog->cmdNewGame->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, rating);
    QCOMPARE(boxes[0].title, QStringLiteral("Murtovane's Tarnquill"));
    // The rating box shows while the quit dialog is still open.
    QVERIFY(boxes[0].dialogOpen);

    QCOMPARE(m_game->strMessage(), rating);
    // A new game has been dealt, so the counter is back at 2.
    QCOMPARE(m_game->state().intDealNo, 2);
    QVERIFY(gameButton("cmdShuffle")->isEnabled());
    QVERIFY(gameButton("cmdAces")->isEnabled());
    flushDeletes();
    QVERIFY(!frmNewOld::isLoaded());
}

void tst_QuitDialog::resumeLeavesGameAsItWas()
{
    deal(2);
    const GameState before = m_game->state();
    frmNewOld* dialog = pressQuit();
    // Waits for the dialog to become active so that activation passing back to the game can be
    // observed.
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    const QList<BoxSeen> boxes = closingBoxes([dialog] { dialog->cmdResume->click(); });
    QVERIFY(boxes.isEmpty());
    // Polls, because activation passes back to the game window only after the dialog closes.
    QTRY_COMPARE(QApplication::activeWindow(), m_game);
    flushDeletes();
    QVERIFY(!frmNewOld::isLoaded());

    // Resume deals nothing, so the counter stays at 3.
    QCOMPARE(m_game->state().intDealNo, 3);
    QCOMPARE(m_game->state().intBoard, before.intBoard);
    QCOMPARE(m_game->state().intKeep, before.intKeep);
    QCOMPARE(m_game->strMessage(), kCounter3);
    QVERIFY(gameButton("cmdShuffle")->isEnabled());
    QVERIFY(gameButton("cmdAces")->isEnabled());
    QCOMPARE(m_ends, 0);
}

void tst_QuitDialog::quitRatesAndEndsProgram_data()
{
    QTest::addColumn<int>("deals");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("rating");
    QTest::newRow("before the first deal") << 0 << "Quitting already?" << kBoss;
    QTest::newRow("after New Game") << 1 << "You 've barely started, are you sure you want to quit?" << kBoss;
    QTest::newRow("after the first Shuffle, 12 kept") << 2 << kCounter3 << "Better Luck next time!";
    QTest::newRow("after the second Shuffle, 15 kept") << 3 << "Ahh, come on!" << "Almost half way!";
}

void tst_QuitDialog::quitRatesAndEndsProgram()
{
    QFETCH(int, deals);
    QFETCH(QString, remark);
    QFETCH(QString, rating);
    deal(deals);

    frmNewOld* dialog = pressQuit();
    QCOMPARE(m_game->strMessage(), remark);
    QCOMPARE(dialog->lblNewOld->text(), remark);

    // Quit shows the rating in one box and ends the program only after that box is closed.
    const QList<BoxSeen> boxes = closingBoxes([dialog] { dialog->cmdQuit->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, rating);
    QCOMPARE(boxes[0].title, QStringLiteral("Murtovane's Tarnquill"));
    // Only an OK button, and no icon.
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QVERIFY(boxes[0].dialogOpen);
    // No end had happened while the box was open, so the rating comes before the program ends.
    QCOMPARE(boxes[0].endsBefore, 0);

    QCOMPARE(m_ends, 1);
    QCOMPARE(m_game->strMessage(), rating);
    // The game window is hidden once the program has ended.
    QVERIFY(!m_game->isVisible());
}

// While the dialog is open the game goes on; the dialog's text stays what it was when Quit
// was pressed, whatever the game's deal counter and strMessage become.
void tst_QuitDialog::textStaysWhileTheGameGoesOn_data()
{
    QTest::addColumn<int>("deals");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("message");  // strMessage afterwards
    QTest::newRow("Shuffle") << 1 << "cmdShuffle" << "You 've barely started, are you sure you want to quit?"
                             << "You 've barely started, are you sure you want to quit?";
    QTest::newRow("Clear Aces") << 2 << "cmdAces" << kCounter3 << kCounter3;
    QTest::newRow("New Game, rated") << 3 << "cmdNew" << "Ahh, come on!" << "Almost half way!";
    QTest::newRow("Game > New, first deal") << 0 << "mnuGameNew" << "Quitting already?" << "Quitting already?";
}

void tst_QuitDialog::textStaysWhileTheGameGoesOn()
{
    QFETCH(int, deals);
    QFETCH(QString, action);
    QFETCH(QString, remark);
    QFETCH(QString, message);
    deal(deals);
    QPointer<frmNewOld> dialog = pressQuit();
    QCOMPARE(dialog->lblNewOld->text(), remark);
    const Integer dealNo = m_game->state().intDealNo;

    // Closes any rating box the action opens; the New Game row shows one.
    closingBoxes([&] {
        // Names starting with "mnu" are menu actions and are triggered; the others are buttons and
        // are clicked.
        if (action.startsWith(QLatin1String("mnu")))
            childOf<QAction>(m_game, action)->trigger();
        else
            gameButton(action.toLatin1().constData())->click();
    });
    // Every action but Clear Aces changes the deal counter.
    QVERIFY(m_game->state().intDealNo != dealNo || action == QLatin1String("cmdAces"));
    QCOMPARE(m_game->strMessage(), message);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Whatever the counter and strMessage became, the label keeps the remark from the moment Quit
    // was pressed.
    QCOMPARE(dialog->lblNewOld->text(), remark);
}

// Ending the program another way while the dialog is open (Game > Quit, F4, closing the
// game window) takes the dialog with it, and none of its buttons' actions runs: no rating,
// no new game. This runs the program's own end in its own event loop.
void tst_QuitDialog::endingTheProgramTakesTheDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Game > Quit") << "menu";
    QTest::newRow("F4") << "F4";
    QTest::newRow("closing the game window") << "close";
}

void tst_QuitDialog::endingTheProgramTakesTheDialog()
{
    QFETCH(QString, how);
    // Three deals leave the counter at 4, which the end must not change.
    deal(3);
    QPointer<frmNewOld> dialog = pressQuit();
    QPointer<frmTarnquill> game = m_game;
    m_game = nullptr;  // the end deletes it
    game->activateWindow();  // the player turns back to the game, the dialog left open
    QVERIFY(QTest::qWaitForWindowActive(game));
    QVERIFY(dialog->isVisible());
    // Kept so the checks can prove the board was not dealt again.
    const Board board = game->state().intBoard;

    // Any click on one of the dialog's buttons would mean one of its actions ran; it must stay 0.
    int clicks = 0;
    for (QPushButton* b : {dialog->cmdNewGame, dialog->cmdResume, dialog->cmdQuit})
        connect(b, &QPushButton::clicked, this, [&] { ++clicks; });
    // What is left the moment the program has ended, before its windows are deleted.
    struct {
        bool seen = false;
        bool dialogShown = true;
        bool gameShown = true;
        Integer dealNo = 0;
        Board board{};
        QString message;
    } atEnd;
    // Records what is shown and the game's state at the moment the application announces it is
    // quitting.
    const auto ending = connect(qApp, &QCoreApplication::aboutToQuit, this, [&] {
        atEnd.seen = true;
        atEnd.dialogShown = dialog && dialog->isVisible();
        atEnd.gameShown = game && game->isVisible();
        if (game) {
            atEnd.dealNo = game->state().intDealNo;
            atEnd.board = game->state().intBoard;
            atEnd.message = game->strMessage();
        }
    });
    // The guard disconnects the recorder and brings back the counting handler, even when a failed
    // check leaves the test early.
    auto restore = qScopeGuard([&] {
        disconnect(ending);
        setEndProgramHandler([this] { ++m_ends; });
    });
    // Clears the counting handler for the length of this test.
    setEndProgramHandler({});

    // Counts any message box that appears; none should.
    ModalBoxCloser boxes;
    // A zero-delay timer, so the ending starts only once exec() below is running its event loop.
    QTimer::singleShot(0, game, [&] {
        if (how == QLatin1String("menu"))
            childOf<QAction>(game, "mnuGameQuit")->trigger();
        else if (how == QLatin1String("F4"))
            QTest::keyClick(game, Qt::Key_F4);
        else
            game->close();
    });
    // After 10 s the loop is left with status 3, so a program that never ends fails the status
    // check instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    giveUp.start(10000);
    // Returns the status the event loop was left with; 0 is expected from the program's own end.
    const int status = QApplication::exec();

    QCOMPARE(status, 0);
    QVERIFY(atEnd.seen);
    QVERIFY(!atEnd.dialogShown);
    QVERIFY(!atEnd.gameShown);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(clicks, 0);
    // The counter is still 4 and strMessage is still the remark: no new game was dealt and no
    // rating shown.
    QCOMPARE(atEnd.dealNo, Integer(4));
    QCOMPARE(atEnd.board, board);
    QCOMPARE(atEnd.message, QStringLiteral("Ahh, come on!"));
    // Both windows have been deleted by the end.
    QVERIFY(dialog.isNull());
    QVERIFY(game.isNull());
}

void tst_QuitDialog::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runsNewGame");

    // Enter arrives from the keypad, hence KeypadModifier; Escape is the only row that must not
    // start a new game.
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void tst_QuitDialog::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, runsNewGame);

    frmNewOld* dialog = pressQuit();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // New Game has the focus, so Return, Enter and Space press it.
    QCOMPARE(QApplication::focusWidget(), dialog->cmdNewGame);

    const QList<BoxSeen> boxes = closingBoxes([&] {
        // Sent to whichever widget has the focus, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QVERIFY(boxes.isEmpty());
    // An access key clicks its button a moment later, as a click with the mouse would.
    QTRY_COMPARE(frmNewOld::isLoaded(), !runsNewGame);
    // New Game moves the counter from 1 to 2; after Escape it stays 1.
    QCOMPARE(m_game->state().intDealNo, runsNewGame ? 2 : 1);
    if (!runsNewGame)
        QVERIFY(dialog->isVisible());
}

void tst_QuitDialog::tabCyclesButtonsAndNoneIsDefault()
{
    frmNewOld* dialog = pressQuit();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QPushButton*> buttons{dialog->cmdNewGame, dialog->cmdResume, dialog->cmdQuit};

    // The step runs to buttons.size() inclusive, so the last check wraps to buttons[0] and proves
    // that Tab from Quit returns to New Game.
    for (int step = 0; step <= buttons.size(); ++step) {
        QPushButton* focused = buttons[step % buttons.size()];
        QCOMPARE(QApplication::focusWidget(), focused);
        // A focused button may draw itself as the one Enter presses; no other does.
        for (QPushButton* b : buttons)
            QVERIFY2(b == focused || !b->isDefault(), qPrintable(b->objectName()));
        // Sent to the dialog's native window, so the key passes through the normal window event
        // path.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
    }
}

void tst_QuitDialog::titleBarCloseChangesNothing()
{
    deal(2);
    const GameState before = m_game->state();
    frmNewOld* dialog = pressQuit();

    // Closing the native window directly, as the title bar's close button does.
    const QList<BoxSeen> boxes = closingBoxes([dialog] { dialog->windowHandle()->close(); });
    QVERIFY(boxes.isEmpty());
    flushDeletes();
    QVERIFY(!frmNewOld::isLoaded());
    QCOMPARE(m_game->state().intDealNo, before.intDealNo);
    QCOMPARE(m_game->state().intBoard, before.intBoard);
    // The remark from the moment Quit was pressed stays, and no rating replaces it.
    QCOMPARE(m_game->strMessage(), kCounter3);
    QVERIFY(m_game->isVisible());
    QCOMPARE(m_ends, 0);
}

QTEST_MAIN(tst_QuitDialog)
#include "tst_quitdialog.moc"
