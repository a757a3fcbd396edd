// The splash: start-up order, what it shows and where, how it closes, and Help > About.
#include "game/Program.h"
#include "game/Twips.h"
#include "game/frmTarnquill.h"
#include "info_windows/frmSplash.h"
#include "resources/appinfo.h"
#include "support/Fonts.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace testsupport;

namespace {

frmTarnquill* game()
{
    return frmTarnquill::isLoaded() ? frmTarnquill::instance() : nullptr;
}

// Takes every window of an earlier test away, so each test starts like the program.
void unloadAll()
{
    if (frmSplash::isLoaded())
        frmSplash::instance()->close();
    delete game();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString text(const QWidget* window, const QString& label)
{
    auto* l = window->findChild<QLabel*>(label);
    return l ? l->text() : QStringLiteral("<no %1>").arg(label);
}

void triggerHelpAbout()
{
    game()->findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
}

const QStringList kLabels{"lblCompanyProduct", "lblProductName", "lblVersion", "lblPlatform", "lblCompany",
                          "lblCopyright",      "lblWarning",     "lblLicenseTo", "lblAddress"};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setApplicationMetadata();
        setEndProgramHandler([] {});
    }

    void init()
    {
        unloadAll();
        frmSplash::start();
    }

    void cleanupTestCase() { unloadAll(); }

    void startShowsTheGameFirstAndTheSplashInFront()
    {
        frmSplash* splash = frmSplash::instance();
        QVERIFY(frmTarnquill::isLoaded());
        frmTarnquill* g = game();
        QVERIFY(g->isVisible());
        QVERIFY(splash->isVisible());
        // The game's Load has already set its starting state.
        QCOMPARE(g->state().intDealNo, Integer(1));
        QCOMPARE(g->state().strGameTitle, QStringLiteral("Murtovane's Tarnquill"));
        QVERIFY(g->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled());
        QVERIFY(!g->findChild<QPushButton*>(QStringLiteral("cmdShuffle"))->isEnabled());
        QVERIFY(!g->findChild<QPushButton*>(QStringLiteral("cmdAces"))->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(splash));
        QCOMPARE(QApplication::activeWindow(), splash);
        QCOMPARE(splash->pos(), centredTopLeft(*splash));
        // Modeless and unowned: the game can be played while it is open.
        QVERIFY(!splash->parentWidget());
        QVERIFY(!splash->isModal());
        g->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
        QCOMPARE(g->state().intDealNo, Integer(2));
        QVERIFY(frmSplash::isLoaded());
    }

    void windowKind()
    {
        frmSplash* splash = frmSplash::instance();
        QCOMPARE(splash->windowTitle(), QStringLiteral("Kettrow's Tarnquill"));
        QCOMPARE(splash->size(), QSize(606, 350));
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        const Qt::WindowFlags f = splash->windowFlags();
        // An ordinary window that the game window can cover (its taskbar state is on the
        // native window, checked end to end).
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(f.testFlag(Qt::WindowTitleHint));
        QVERIFY(!f.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void labelTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << "lblVersion" << "Version 1.0.12";
        QTest::newRow("title") << "lblProductName" << "Kettrow's Tarnquill";
        QTest::newRow("company") << "lblCompanyProduct" << "Quarvin";
        QTest::newRow("copyright") << "lblCopyright" << QString::fromUtf8(appinfo::legalCopyright);
        QTest::newRow("platform") << "lblPlatform" << "For Windows (All Versions)";
        QTest::newRow("warning") << "lblWarning"
                                 << "No warranty is supplied, intended or implied.  Use this software at your own risk.  ";
    }

    void labelTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        QCOMPARE(text(frmSplash::instance(), label), expected);
    }

    // On X11 a display name would be appended to every window's title.
    void noDisplayNameIsSet()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QVERIFY(!QString::fromUtf8(appinfo::legalCopyright).isEmpty());
    }

    void addressHasThreeLinesJoinedByCrLf()
    {
        const QString address = text(frmSplash::instance(), "lblAddress");
        QCOMPARE(address.count(QStringLiteral("\r\n")), 2);
        QCOMPARE(address.count(QLatin1Char('\r')), 2);
        QCOMPARE(address.count(QLatin1Char('\n')), 2);
        QVERIFY(!address.endsWith(QLatin1Char('\n')));
        const QStringList lines = address.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines[i], QString::fromUtf8(frmSplash::kAddressLines[i]));
        QVERIFY(!lines.contains(QString()));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");  // left, top, width, height; inside Frame1 but for Frame1
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("Frame1") << "Frame1" << QRect(120, 120, 8880, 4755) << false;
        QTest::newRow("imgLogo") << "imgLogo" << QRect(240, 360, 1815, 2385) << false;
        QTest::newRow("lblCompanyProduct") << "lblCompanyProduct" << QRect(2160, 360, 3435, 435) << true;
        QTest::newRow("lblProductName") << "lblProductName" << QRect(2280, 840, 120, 510) << true;
        QTest::newRow("lblVersion") << "lblVersion" << QRect(5880, 960, 2445, 285) << true;
        QTest::newRow("lblPlatform") << "lblPlatform" << QRect(2760, 1560, 4140, 345) << true;
        QTest::newRow("lblCompany") << "lblCompany" << QRect(2280, 2040, 2055, 255) << false;
        QTest::newRow("lblCopyright") << "lblCopyright" << QRect(4920, 2040, 3735, 255) << false;
        QTest::newRow("lblWarning") << "lblWarning" << QRect(2400, 2400, 4095, 495) << false;
        QTest::newRow("lblLicenseTo") << "lblLicenseTo" << QRect(240, 3120, 8415, 375) << false;
        QTest::newRow("lblAddress") << "lblAddress" << QRect(3600, 3600, 1935, 735) << false;
    }

    void layout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        QFETCH(bool, autoSize);
        frmSplash* splash = frmSplash::instance();
        auto* w = splash->findChild<QWidget*>(control);
        QVERIFY(w);
        QWidget* frame = splash->findChild<QWidget*>(QStringLiteral("Frame1"));
        QCOMPARE(w->parentWidget(), w == frame ? splash : frame);
        const QRect px = twips::rect(twips.left(), twips.top(), twips.width(), twips.height());
        if (autoSize) {
            QCOMPARE(w->pos(), px.topLeft());
            // The text's own size, not the one it was laid out with.
            QCOMPARE(w->size(), w->sizeHint());
        } else {
            QCOMPARE(w->geometry(), px);
        }
    }

    // The fixed labels cut off what does not fit; every text of ours must fit whole.
    void fixedLabelsHoldTheirWholeText_data()
    {
        QTest::addColumn<QString>("label");
        for (const char* name : {"lblCompany", "lblCopyright", "lblWarning", "lblLicenseTo", "lblAddress"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void fixedLabelsHoldTheirWholeText()
    {
        QFETCH(QString, label);
        SKIP_WITHOUT_TEST_FONTS();
        auto* l = frmSplash::instance()->findChild<QLabel*>(label);
        QVERIFY(l->wordWrap());
        QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
    }

    // No two labels of the splash overlap, nor a label and the logo, and all lie inside
    // the frame: the title, which would run into the version text at its given size,
    // steps down in half points until it ends short of it, and keeps its place and face.
    void labelsDoNotOverlap_data()
    {
        QTest::addColumn<double>("appFontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("larger application font") << 1.5;
    }

    void labelsDoNotOverlap()
    {
        QFETCH(double, appFontScale);
        unloadAll();
        const QFont appFont = QApplication::font();
        QFont larger = appFont;
        larger.setPointSizeF(appFont.pointSizeF() * appFontScale);
        QApplication::setFont(larger);
        auto restore = qScopeGuard([&] { QApplication::setFont(appFont); });
        frmSplash::start();
        frmSplash* splash = frmSplash::instance();
        QVERIFY(QTest::qWaitForWindowExposed(splash));

        auto* title = childOf<QLabel>(splash, "lblProductName");
        auto* version = childOf<QLabel>(splash, "lblVersion");
        QCOMPARE(title->text(), QStringLiteral("Kettrow's Tarnquill"));
        QCOMPARE(title->pos(), twips::rect(2280, 840, 0, 0).topLeft());
        QCOMPARE(version->pos(), twips::rect(5880, 960, 0, 0).topLeft());
        QCOMPARE(title->font().family(), QStringLiteral("Arial"));
        QVERIFY(title->font().bold());
        QVERIFY(!title->font().italic());
        QVERIFY2(version->x() - (title->geometry().right() + 1) >= 2,
                 qPrintable(QStringLiteral("%1 px between title and version").arg(version->x() - title->geometry().right() - 1)));

        // How tall and wide the other labels come out depends on the faces alone.
        SKIP_WITHOUT_TEST_FONTS();
        QWidget* frame = childOf(splash, "Frame1");
        const QList<QLabel*> controls = frame->findChildren<QLabel*>();
        QCOMPARE(controls.size(), kLabels.size() + 1);  // and the logo
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect a = controls[i]->geometry();
            QVERIFY2(frame->rect().contains(a), qPrintable(controls[i]->objectName() + " leaves the frame"));
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!a.intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
        }

        // 21.75 points runs into the version; 20.25 still ends on it; 19.75 leaves a gap.
        QCOMPARE(title->font().pointSizeF(), 19.75);
        QCOMPARE(version->font().pointSizeF(), 12.0);
    }

    // Each key with the text that X delivers with it.
    void closingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true << int(Qt::NoModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << true << int(Qt::NoModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << " " << true << int(Qt::NoModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << true << int(Qt::NoModifier);
        QTest::newRow("letter") << int(Qt::Key_Q) << "q" << true << int(Qt::NoModifier);
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << true << int(Qt::NoModifier);
        QTest::newRow("punctuation") << int(Qt::Key_Comma) << "," << true << int(Qt::NoModifier);
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false << int(Qt::NoModifier);
        QTest::newRow("function key") << int(Qt::Key_F1) << "" << false << int(Qt::NoModifier);
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << false << int(Qt::NoModifier);
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << "" << false << int(Qt::NoModifier);
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << "" << false << int(Qt::NoModifier);
        // An editing key: X gives it the DEL control code, but it types nothing.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << false << int(Qt::NoModifier);
        // Alt with a letter is an access key: X gives it the letter's text, but it types nothing.
        QTest::newRow("Alt+letter") << int(Qt::Key_Q) << "q" << false << int(Qt::AltModifier);
        QTest::newRow("Ctrl+letter") << int(Qt::Key_Q) << "\x11" << true << int(Qt::ControlModifier);
    }

    void closingKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QFETCH(int, modifiers);
        QPointer<frmSplash> splash = frmSplash::instance();
        QVERIFY(QTest::qWaitForWindowActive(splash));
        const Integer dealNo = game()->state().intDealNo;
        QTest::sendKeyEvent(QTest::Click, splash->windowHandle(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(frmSplash::isLoaded(), !closes);
        if (closes)
            QTRY_VERIFY(splash.isNull());
        else
            QVERIFY(splash->isVisible());
        QCOMPARE(game()->state().intDealNo, dealNo);
        QVERIFY(game()->isVisible());
    }

    void closingClicks_data()
    {
        QTest::addColumn<QString>("target");  // "" for the window itself
        QTest::addColumn<QPoint>("at");       // in the target, pixels; (-1,-1) for its centre
        QTest::addColumn<bool>("closes");
        QTest::newRow("left margin") << QString() << QPoint(3, 100) << true;
        QTest::newRow("bottom margin") << QString() << QPoint(300, 345) << true;
        QTest::newRow("frame's empty surface") << "Frame1" << QPoint(twips::toPixels(8000), twips::toPixels(4500)) << true;
        QTest::newRow("imgLogo") << "imgLogo" << QPoint(-1, -1) << false;
        for (const QString& label : kLabels)
            QTest::newRow(label.toLatin1().constData()) << label << QPoint(-1, -1) << false;
    }

    void closingClicks()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(bool, closes);
        QPointer<frmSplash> splash = frmSplash::instance();
        QWidget* w = target.isEmpty() ? splash.data() : splash->findChild<QWidget*>(target);
        QVERIFY(w);
        const QPoint local = at == QPoint(-1, -1) ? w->rect().center() : at;
        const QPoint inWindow = w->mapTo(splash.data(), local);
        QCOMPARE(splash->childAt(inWindow) ? splash->childAt(inWindow) : splash.data(), w);
        QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {}, inWindow);
        QCOMPARE(frmSplash::isLoaded(), !closes);
        if (closes)
            QTRY_VERIFY(splash.isNull());
        else
            QVERIFY(splash->isVisible());
    }

    // A click is a press and a release on the same surface: a press on the margin or the
    // frame that is dragged off and released elsewhere closes nothing; one dragged off
    // and back is a click.
    void pressDraggedOff_data()
    {
        QTest::addColumn<QString>("target");  // "" for the window's margin
        QTest::addColumn<QPoint>("at");       // pressed here, in the target
        QTest::addColumn<QList<QPoint>>("path");  // then moved along this, in the window
        QTest::addColumn<bool>("closes");
        const QPoint margin(3, 100);
        const QPoint frame(twips::toPixels(8000), twips::toPixels(4500));
        const QPoint off(-40, -30);
        // In the window's coordinates: the frame's empty surface, the title, the logo.
        const QPoint frameInWindow = frame + QPoint(twips::toPixels(120), twips::toPixels(120));
        const QPoint title(twips::toPixels(120 + 2280 + 300), twips::toPixels(120 + 840 + 150));
        const QPoint logo(twips::toPixels(120 + 240 + 900), twips::toPixels(120 + 360 + 1200));
        QTest::newRow("margin, released off the window") << QString() << margin << QList<QPoint>{off} << false;
        QTest::newRow("frame, released off the window") << "Frame1" << frame << QList<QPoint>{off} << false;
        QTest::newRow("margin, off and back") << QString() << margin << QList<QPoint>{off, margin + QPoint(0, 5)} << true;
        QTest::newRow("margin, released on the frame") << QString() << margin << QList<QPoint>{frameInWindow} << false;
        QTest::newRow("margin, released on the title") << QString() << margin << QList<QPoint>{title} << false;
        QTest::newRow("frame, released on the logo") << "Frame1" << frame << QList<QPoint>{logo} << false;
    }

    void pressDraggedOff()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, closes);
        QPointer<frmSplash> splash = frmSplash::instance();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QWidget* w = target.isEmpty() ? splash.data() : childOf(splash.data(), target);
        QWindow* window = splash->windowHandle();
        const QPoint pressAt = w->mapTo(splash.data(), at);
        QCOMPARE(splash->childAt(pressAt) ? splash->childAt(pressAt) : splash.data(), w);

        QTest::mousePress(window, Qt::LeftButton, {}, pressAt);
        for (QPoint p : path)
            QTest::mouseMove(window, p);
        QTest::mouseRelease(window, Qt::LeftButton, {}, path.last());
        QCOMPARE(frmSplash::isLoaded(), !closes);
        if (closes)
            QTRY_VERIFY(splash.isNull());
        else
            QVERIFY(splash->isVisible());
    }

    void aboutAfterClosingLoadsANewSplash()
    {
        QPointer<frmSplash> first = frmSplash::instance();
        frmTarnquill* g = game();
        g->move(10, 10);
        g->state().intDealNo = 3;
        g->state().strMessage = QStringLiteral("kept");
        first->close();
        QVERIFY(!frmSplash::isLoaded());

        triggerHelpAbout();

        QVERIFY(frmSplash::isLoaded());
        frmSplash* second = frmSplash::instance();
        QVERIFY(second != first.data());
        QVERIFY(second->isVisible());
        QCOMPARE(second->pos(), centredTopLeft(*second));
        for (const QString& label : kLabels)
            QVERIFY2(!text(second, label).isEmpty(), qPrintable(label));
        QCOMPARE(text(second, "lblVersion"), QStringLiteral("Version 1.0.12"));
        QVERIFY(QTest::qWaitForWindowActive(second));
        // The game window was only asked to show; it was neither loaded again nor moved.
        QCOMPARE(game(), g);
        QCOMPARE(g->state().intDealNo, Integer(3));
        QCOMPARE(g->state().strMessage, QStringLiteral("kept"));
        QCOMPARE(g->pos(), QPoint(10, 10));
        QTRY_VERIFY(first.isNull());
    }

    void aboutWhileOpenBringsTheSameSplashForward()
    {
        frmSplash* splash = frmSplash::instance();
        auto* version = splash->findChild<QLabel*>(QStringLiteral("lblVersion"));
        version->setText(QStringLiteral("marker"));  // Load would fill it again
        splash->move(0, 0);
        game()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game()));

        triggerHelpAbout();
        triggerHelpAbout();

        QCOMPARE(frmSplash::instance(), splash);
        QCOMPARE(version->text(), QStringLiteral("marker"));
        QCOMPARE(splash->pos(), QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowActive(splash));
        int splashes = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            splashes += qobject_cast<frmSplash*>(w) != nullptr;
        QCOMPARE(splashes, 1);
    }

    // Its Load centres it; a splash hidden and shown again while loaded, as a window manager
    // withdraws a minimised window and maps it on its restoring, stays where the player
    // moved it, also through Help > About.
    void aSplashShownAgainStaysWhereThePlayerPutIt()
    {
        frmSplash* splash = frmSplash::instance();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        const QPoint moved = centredTopLeft(*splash) + QPoint(-40, 25);
        splash->move(moved);
        splash->hide();
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->pos(), moved);
        splash->hide();
        triggerHelpAbout();
        QCOMPARE(frmSplash::instance(), splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->pos(), moved);
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
