// Centring by the outer frame: where the client area goes for the frames that common
// window managers put on the game window, the splash and the quit dialog, measured on a
// 1280 x 1024 screen; and a window whose frame the platform knows already.
#include "game/ScreenCentre.h"

#include <QWidget>
#include <QtTest>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void clientPlaceCentresTheOuterFrame_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QMargins>("frame");  // left, top, right, bottom
        QTest::addColumn<QPoint>("expected");

        const QRect screen(0, 0, 1280, 1024);
        const QSize game(707, 352), splash(606, 350), dialog(324, 105);
        // Halves of an odd size round up in pixels, as the twips arithmetic gives them.
        QTest::newRow("no frame") << screen << game << QMargins() << QPoint(287, 336);
        QTest::newRow("title bar only") << screen << game << QMargins(0, 37, 0, 0) << QPoint(287, 355);
        QTest::newRow("border and title bar") << screen << game << QMargins(5, 29, 5, 5) << QPoint(287, 348);
        QTest::newRow("thin border, thick bottom") << screen << game << QMargins(1, 20, 1, 5) << QPoint(287, 344);
        QTest::newRow("splash, title bar only") << screen << splash << QMargins(0, 37, 0, 0) << QPoint(337, 356);
        QTest::newRow("splash, border and title bar") << screen << splash << QMargins(5, 29, 5, 5) << QPoint(337, 349);
        QTest::newRow("dialog, title bar only") << screen << dialog << QMargins(0, 37, 0, 0) << QPoint(478, 478);
        QTest::newRow("uneven sides") << screen << dialog << QMargins(10, 30, 0, 0) << QPoint(483, 475);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << dialog << QMargins(0, 37, 0, 0)
                                       << QPoint(1630, 350);
    }

    void clientPlaceCentresTheOuterFrame()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, client);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(centredClientPos(screen, client, frame), expected);
    }

    // A frame the platform already knows (the offscreen one draws 2 px on every side)
    // is centred as it is, with no window manager to ask.
    void aKnownFrameIsCentred()
    {
        QWidget window;
        window.setFixedSize(324, 105);
        window.winId();
        QCOMPARE(window.screen()->geometry(), QRect(0, 0, 800, 800));
        QCOMPARE(window.frameGeometry().size(), QSize(328, 109));
        centreOnScreen(window);
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(236, 346));
        QCOMPARE(window.geometry().topLeft(), QPoint(238, 348));
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
