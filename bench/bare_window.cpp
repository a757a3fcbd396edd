// A bare Qt window with the game window's controls and nothing else: the same menu bar,
// four buttons, a hidden bold label, 53 plain widgets where the cells stand (the last one
// hidden) on a teal client area, centred on the screen. No game logic, no pictures, no
// icon, no start-up window. The start-up comparison measures the game against it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

int px(double twips)
{
    return qRound(twips / 15);
}

QRect rectTw(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Murtovane's Tarnquill"));

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New"))->setShortcut(Qt::Key_F2);
    game->addAction(QStringLiteral("&Quit"))->setShortcut(Qt::Key_F4);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    help->addAction(QStringLiteral("Game &Play"));

    auto* table = new QWidget(&window);
    QPalette pal = table->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    table->setPalette(pal);
    table->setAutoFillBackground(true);
    window.setCentralWidget(table);

    const char* captions[] = {"&New Game", "&Shuffle", "&Quit", "Clear &Aces"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), table);
        b->setGeometry(rectTw(120 + 1320 * i, 4080, 1215, 495));
        b->setAutoDefault(false);
        b->setEnabled(i == 0 || i == 2);
    }

    auto* label = new QLabel(table);
    label->setGeometry(rectTw(5400, 4080, 3855, 495));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    label->setFont(f);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->hide();

    for (int i = 0; i < 52; ++i) {
        auto* cell = new QWidget(table);
        cell->setGeometry(rectTw(100 + 800 * (i % 13), 100 + 1000 * (i / 13), 700, 900));
    }
    auto* hidden = new QWidget(table);
    hidden->setGeometry(rectTw(9960, 4200, 480, 480));
    hidden->hide();

    window.resize(px(10605), px(4995) + window.menuBar()->sizeHint().height());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(screen.left() + (screen.width() - outer.width()) / 2,
                screen.top() + (screen.height() - outer.height()) / 2);
    window.show();
    return QApplication::exec();
}
