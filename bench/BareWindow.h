#pragma once
// The bare Qt window the benchmarks hold the game window against: the game window's menu
// bar, four buttons, a hidden bold label and 53 widgets where the cells stand (the last one
// hidden) on a teal client area of the design size. Qt alone: no game code, no pictures,
// no icon.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <functional>
#include <vector>

namespace bare {

inline int px(double twips)
{
    return qRound(twips / 15);
}

inline QRect rectTw(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The client area at design size, in logical pixels.
inline QSize designClient()
{
    return QSize(px(10605), px(4995));
}

struct Controls {
    QWidget* table = nullptr;
    std::array<QPushButton*, 4> buttons{};
    QLabel* label = nullptr;
    std::vector<QWidget*> cells;  // 52 on show, then the hidden one
};

// Fills `window` and gives it the design's client size. `makeCell(index, table)` makes the
// widgets where the cells stand; plain widgets when it is empty.
inline Controls fill(QMainWindow& window, const std::function<QWidget*(int, QWidget*)>& makeCell = {})
{
    window.setWindowTitle(QStringLiteral("Murtovane's Tarnquill"));

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New"))->setShortcut(Qt::Key_F2);
    game->addAction(QStringLiteral("&Quit"))->setShortcut(Qt::Key_F4);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    help->addAction(QStringLiteral("Game &Play"));

    Controls c;
    c.table = new QWidget(&window);
    QPalette pal = c.table->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    c.table->setPalette(pal);
    c.table->setAutoFillBackground(true);
    window.setCentralWidget(c.table);

    const char* captions[] = {"&New Game", "&Shuffle", "&Quit", "Clear &Aces"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), c.table);
        b->setGeometry(rectTw(120 + 1320 * i, 4080, 1215, 495));
        b->setAutoDefault(false);
        b->setEnabled(i == 0 || i == 2);
        c.buttons[i] = b;
    }

    c.label = new QLabel(c.table);
    c.label->setGeometry(rectTw(5400, 4080, 3855, 495));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    c.label->setFont(f);
    c.label->setAttribute(Qt::WA_TranslucentBackground);
    c.label->hide();

    const auto cell = [&](int i) { return makeCell ? makeCell(i, c.table) : new QWidget(c.table); };
    for (int i = 0; i < 52; ++i) {
        c.cells.push_back(cell(i));
        c.cells.back()->setGeometry(rectTw(100 + 800 * (i % 13), 100 + 1000 * (i / 13), 700, 900));
    }
    c.cells.push_back(cell(52));
    c.cells.back()->setGeometry(rectTw(9960, 4200, 480, 480));
    c.cells.back()->hide();

    window.resize(designClient().width(), designClient().height() + window.menuBar()->sizeHint().height());
    return c;
}

} // namespace bare
