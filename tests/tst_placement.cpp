// Centring by the outer frame: where the client area goes for the frames that common
// window managers put on the game window, the splash and the quit dialog, measured on a
// 1280 x 1024 screen; how a window whose frame is not known yet is placed, whatever the
// manager answers; a window whose frame the platform knows already; and the choice of
// X11 on a Wayland session, where no program may place its windows.
#include "game/NativeWindow.h"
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

    // Each row is a run: the windows it places one after another, each with the manager
    // running and its answer to a frame request when asked. Written as "manager:answer"
    // with manager n (none), a (answers frame requests) or o (other), and answer a frame
    // "l,t,r,b", 0 for zero margins or - for none in time; the expected plans as "ask:plan"
    // with ask y or n and plan a frame, "c" for Center gravity or "free" for no placing aid.
    void framePlans_data()
    {
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no manager") << QStringList{"n:", "n:"} << QStringList{"n:free", "n:free"};
        QTest::newRow("manager answers") << QStringList{"a:0,37,0,0", "a:5,29,5,5"}
                                         << QStringList{"y:0,37,0,0", "y:5,29,5,5"};
        QTest::newRow("manager lists no frame request") << QStringList{"o:", "o:", "o:"}
                                                        << QStringList{"n:c", "n:c", "n:c"};
        QTest::newRow("zero answer first") << QStringList{"a:0", "a:0,37,0,0", "a:0"}
                                           << QStringList{"y:c", "y:0,37,0,0", "y:0,37,0,0"};
        QTest::newRow("no answer: waited for once") << QStringList{"a:-", "a:", "a:"}
                                                    << QStringList{"y:c", "n:c", "n:c"};
        // An answer too late for its window counts as none, and the next is not asked.
        QTest::newRow("no answer after real ones") << QStringList{"a:1,20,1,5", "a:-", "a:"}
                                                   << QStringList{"y:1,20,1,5", "y:1,20,1,5", "n:1,20,1,5"};
        QTest::newRow("zero, then none") << QStringList{"a:0", "a:-", "a:"} << QStringList{"y:c", "y:c", "n:c"};
        QTest::newRow("manager replaced by one that lists none")
            << QStringList{"a:0,37,0,0", "o:"} << QStringList{"y:0,37,0,0", "n:0,37,0,0"};
    }

    void framePlans()
    {
        QFETCH(QStringList, windows);
        QFETCH(QStringList, expected);
        auto margins = [](const QString& text) {
            const QStringList v = text.split(u',');
            return v.size() == 4 ? QMargins(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QMargins();
        };
        using nativewindow::FramePlan;
        using nativewindow::Manager;
        nativewindow::FrameAnswers answers;
        QStringList got;
        for (const QString& w : windows) {
            const Manager manager = w.startsWith(u'n') ? Manager::None
                : w.startsWith(u'a')                   ? Manager::AnswersFrameRequest
                                                       : Manager::Other;
            const QString answer = w.section(u':', 1);
            const bool ask = answers.worthAsking(manager);
            FramePlan plan;
            if (ask)
                plan = answers.take(answer == u"-" ? std::nullopt : std::optional<QMargins>(margins(answer)));
            else
                plan = answers.withoutAsking(manager);
            QString text = plan.byCentreGravity ? QStringLiteral("c")
                : plan.frame.isNull()           ? QStringLiteral("free")
                                                : QStringLiteral("%1,%2,%3,%4")
                                                      .arg(plan.frame.left())
                                                      .arg(plan.frame.top())
                                                      .arg(plan.frame.right())
                                                      .arg(plan.frame.bottom());
            QVERIFY(!(plan.byCentreGravity && !plan.frame.isNull()));
            got << QStringLiteral("%1:%2").arg(ask ? QStringLiteral("y") : QStringLiteral("n"), text);
        }
        QCOMPARE(got, expected);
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
