// Centring by the outer frame: where the client area goes for the frames that common
// window managers put on the game window, the splash and the quit dialog, measured on a
// 1280 x 1024 screen; a window whose frame the platform knows already; and the choice of
// X11 on a Wayland session, where no program may place its windows.
#include "game/Program.h"
#include "game/ScreenCentre.h"

#include <QWidget>
#include <QtTest>
#include <vector>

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

    void x11OnWayland_data()
    {
        QTest::addColumn<QByteArray>("platform");  // QT_QPA_PLATFORM before; "-" for unset
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");  // "-" for unset

        QTest::newRow("Wayland display") << QByteArray("-") << QByteArray("wayland-0") << QByteArray() << QStringList()
                                         << QByteArray("xcb;wayland");
        QTest::newRow("Wayland session") << QByteArray("-") << QByteArray() << QByteArray("wayland") << QStringList()
                                         << QByteArray("xcb;wayland");
        QTest::newRow("X11 session") << QByteArray("-") << QByteArray() << QByteArray("x11") << QStringList()
                                     << QByteArray("-");
        QTest::newRow("player's platform") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
                                           << QStringList() << QByteArray("wayland");
        QTest::newRow("-platform argument") << QByteArray("-") << QByteArray("wayland-0") << QByteArray("wayland")
                                            << QStringList{"-platform", "wayland"} << QByteArray("-");
        QTest::newRow("-platform= argument") << QByteArray("-") << QByteArray("wayland-0") << QByteArray()
                                             << QStringList{"-platform=wayland"} << QByteArray("-");
    }

    void x11OnWayland()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const QByteArray keep[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE")};
        auto set = [](const char* name, const QByteArray& value) {
            if (value.isEmpty() || value == "-")
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_QPA_PLATFORM", platform);
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("XDG_SESSION_TYPE", sessionType);

        std::vector<QByteArray> storage{QByteArray("tarnquill")};
        for (const QString& a : arguments)
            storage.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        preferX11OnWayland(int(argv.size()), argv.data());
        const QByteArray now = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "-";

        set("QT_QPA_PLATFORM", keep[0]);
        set("WAYLAND_DISPLAY", keep[1]);
        set("XDG_SESSION_TYPE", keep[2]);
        QCOMPARE(now, expected);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
