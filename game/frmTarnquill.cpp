/*
 * The game's main window and its only instance: it builds a menu bar and a teal table holding 52
 * picture cells, a hidden gap cell, four buttons and a deal label, all placed in twips. Clicks,
 * menu actions and the drag signals of the cells are handed to m_rules, which works on m_state and
 * changes the window back through setCellPicture, setDealCaption, showDealLabel, setButtonEnabled
 * and showMessage. instance() or load() builds the window and then runs Form_Load, which sets the
 * starting state and centres it before the window is shown. Closing the window ends the program.
 */
#include "game/frmTarnquill.h"

#include "game/AutoResizer.h"
#include "game/NativeWindow.h"
#include "game/CommandButton.h"
#include "game/Program.h"
#include "game/ScreenCentre.h"
#include "game/TableCell.h"
#include "game/Twips.h"
#include "game/frmCards.h"
#include "game/frmNewOld.h"
#include "info_windows/frmRules.h"
#include "info_windows/frmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

QPointer<frmTarnquill> frmTarnquill::s_instance;

frmTarnquill* frmTarnquill::instance()
{
    if (!s_instance)
        load(std::make_unique<ClockRandom>());
    return s_instance;
}

bool frmTarnquill::isLoaded()
{
    return !s_instance.isNull();
}

frmTarnquill* frmTarnquill::load(std::unique_ptr<RandomSource> random)
{
    // Any window already loaded is deleted first, so there is only ever one game window and a new
    // load starts from a fresh state.
    delete s_instance.data();
    s_instance = new frmTarnquill(std::move(random));
    s_instance->Form_Load();
    return s_instance;
}

frmTarnquill::frmTarnquill(std::unique_ptr<RandomSource> random)
    : m_random(std::move(random)), m_rules(m_state, *this, *m_random)
{
    setObjectName(QStringLiteral("frmTarnquill"));
    setWindowTitle(QStringLiteral("Murtovane's Tarnquill"));
    setWindowIcon(programIcon());
    buildMenus();
    buildControls();
    const QSize client(twips::toPixels(kClientTwips.width()), twips::toPixels(kClientTwips.height()));
    // The menu bar's height is added to the height so that the area below it is exactly the design
    // size in pixels (9360 by 4755 twips would be 624 by 317 px).
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
}

frmTarnquill::~frmTarnquill() = default;

void frmTarnquill::buildMenus()
{
    mnuGame = menuBar()->addMenu(QStringLiteral("&Game"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    mnuGameNew = mnuGame->addAction(QStringLiteral("&New"));
    mnuGameNew->setObjectName(QStringLiteral("mnuGameNew"));
    mnuGameNew->setShortcut(Qt::Key_F2);
    mnuGameQuit = mnuGame->addAction(QStringLiteral("&Quit"));
    mnuGameQuit->setObjectName(QStringLiteral("mnuGameQuit"));
    mnuGameQuit->setShortcut(Qt::Key_F4);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    mnuHelpGamePlay = mnuHelp->addAction(QStringLiteral("Game &Play"));
    mnuHelpGamePlay->setObjectName(QStringLiteral("mnuHelpGamePlay"));

    connect(mnuGameNew, &QAction::triggered, this, &frmTarnquill::mnuGameNew_Click);
    connect(mnuGameQuit, &QAction::triggered, this, &frmTarnquill::mnuGameQuit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmTarnquill::mnuHelpAbout_Click);
    connect(mnuHelpGamePlay, &QAction::triggered, this, &frmTarnquill::mnuHelpGamePlay_Click);
}

void frmTarnquill::buildControls()
{
    m_table = new QWidget(this);
    m_table->setObjectName(QStringLiteral("table"));
    QPalette pal = m_table->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    m_table->setPalette(pal);
    m_table->setAutoFillBackground(true);
    // The table can shrink to half the design size and no further.
    m_table->setMinimumSize(twips::toPixels(kClientTwips.width()) / 2, twips::toPixels(kClientTwips.height()) / 2);
    setCentralWidget(m_table);

    m_drag = new CellDrag(m_table);
    connect(m_drag, &CellDrag::dragOver, this, &frmTarnquill::Image1_DragOver);
    connect(m_drag, &CellDrag::dragDrop, this, &frmTarnquill::Image1_DragDrop);

    // Tab order follows creation: New Game, Shuffle, Quit, Clear Aces.
    cmdNew = new CommandButton("cmdNew", "&New Game", {120, 4080, 1215, 495}, m_table);
    cmdShuffle = new CommandButton("cmdShuffle", "&Shuffle", {1440, 4080, 1215, 495}, m_table);
    cmdQuit = new CommandButton("cmdQuit", "&Quit", {2760, 4080, 1215, 495}, m_table);
    cmdAces = new CommandButton("cmdAces", "Clear &Aces", {4080, 4080, 1215, 495}, m_table);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdShuffle, &QPushButton::clicked, this, &frmTarnquill::cmdShuffle_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmTarnquill::cmdQuit_Click);
    connect(cmdAces, &QPushButton::clicked, this, &frmTarnquill::cmdAces_Click);

    lblThrows = new QLabel(m_table);
    lblThrows->setObjectName(QStringLiteral("lblThrows"));
    lblThrows->setGeometry(twips::rect(5400, 4080, 3855, 495));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    lblThrows->setFont(f);
    lblThrows->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblThrows->setWordWrap(false);
    lblThrows->setAttribute(Qt::WA_TranslucentBackground);
    lblThrows->hide();

    for (Integer i = 0; i < kSlots; ++i) {
        auto* c = new TableCell(i, *m_drag, m_table);
        // Cells sit on an 800 by 1000 twip pitch in 13 columns. For example, i = 14 is column 1,
        // row 1, so it goes at 900, 1100 twips, which is 60, 73 px, with a size of 47 by 60 px.
        c->setGeometry(twips::rect(100 + 800 * (i % kColumns), 100 + 1000 * (i / kColumns), 700, 900));
        connect(c, &TableCell::mouseDown, this, &frmTarnquill::Image1_MouseDown);
        Image1[i] = c;
    }
    // The hidden cell: its empty picture is the gap look.
    Image1[kSlots] = new TableCell(kSlots, *m_drag, m_table);
    Image1[kSlots]->setGeometry(twips::rect(9960, 4200, 480, 480));
    Image1[kSlots]->hide();

    AutoResizer1 = new AutoResizer(m_table, QSize(twips::toPixels(kClientTwips.width()), twips::toPixels(kClientTwips.height())));
    AutoResizer1->setObjectName(QStringLiteral("AutoResizer1"));
    AutoResizer1->setGeometry(twips::rect(9600, 4200, 255, 375));
    // This is called only after every control on the table exists and has its design geometry.
    AutoResizer1->capture();
}

void frmTarnquill::Form_Load()
{
    m_state.strGameTitle = QStringLiteral("Murtovane's Tarnquill");
    m_state.strMessage = QString();
    cmdNew->setEnabled(true);
    // Shuffle and Clear Aces stay disabled until the rules enable them through setButtonEnabled.
    cmdShuffle->setEnabled(false);
    cmdAces->setEnabled(false);
    cmdQuit->setEnabled(true);
    m_state.intDealNo = 1;
    winId();  // made now, not at the showing just after, so the frame is known for the outer size
    centreOnScreen(*this);
    cmdNew->setFocus();
}

void frmTarnquill::setVisible(bool visible)
{
    // Centred by its Load; the window manager may have to finish the centring as it maps it.
    const nativewindow::Mapping mapping(*this, visible);
    QMainWindow::setVisible(visible);
}

void frmTarnquill::closeEvent(QCloseEvent* event)
{
    Integer cancel = 0;
    Form_Unload(cancel);
    // The close is always accepted, and Form_Unload ends the program, which also takes the quit
    // dialog with it.
    event->accept();
}

void frmTarnquill::Form_Unload(Integer& /*cancel*/)
{
    endProgram();
}

void frmTarnquill::cmdShuffle_Click()
{
    m_rules.deal();
}

void frmTarnquill::cmdQuit_Click()
{
    // The message is set on the label before every showing, because the dialog keeps no text of
    // its own and may have been closed and reloaded since the last time.
    const QString& message = m_rules.chooseQuitMessage();  // kept in strMessage
    frmNewOld* dialog = frmNewOld::instance();  // loads (and centres) it when it is not loaded
    dialog->lblNewOld->setText(message);
    dialog->showModeless();
}

void frmTarnquill::cmdAces_Click()
{
    m_rules.clearAces();
}

void frmTarnquill::mnuGameNew_Click()
{
    cmdNew_Click();
}

void frmTarnquill::mnuGameQuit_Click()
{
    // This goes straight to closeEvent and ends the program, unlike the Quit button, which offers
    // the dialog first.
    close();
}

void frmTarnquill::mnuHelpAbout_Click()
{
    frmSplash::showModeless();
}

void frmTarnquill::mnuHelpGamePlay_Click()
{
    frmRules::showModeless();
}

void frmTarnquill::Image1_MouseDown(Integer index, Integer button, Integer /*shift*/, float /*x*/, float /*y*/)
{
    // Only a press that the rules accept as the start of a move begins a drag of that cell.
    if (m_rules.mouseDown(index, button))
        Image1[index]->Drag();
}

void frmTarnquill::Image1_DragOver(Integer index, Integer /*state*/)
{
    m_rules.dragOver(index);
}

void frmTarnquill::Image1_DragDrop(Integer /*index*/)
{
    m_rules.dragDrop();
}

void frmTarnquill::setCellPicture(Integer slot, Integer card)
{
    // A gap copies the hidden cell's picture. Any other card must be 0..51, since imgCard indexes
    // its array without a check. The first call here loads the hidden faces window.
    Image1[slot]->setPicture(card == kGap ? Image1[kSlots]->picture() : frmCards::instance()->imgCard(card)->card());
}

void frmTarnquill::setDealCaption(const QString& caption)
{
    lblThrows->setText(caption);
}

void frmTarnquill::showDealLabel()
{
    lblThrows->show();
}

void frmTarnquill::setButtonEnabled(Button button, bool enabled)
{
    // Quit has no case here, so it keeps the enabled state that Form_Load gave it.
    switch (button) {
    case Button::New: cmdNew->setEnabled(enabled); break;
    case Button::Shuffle: cmdShuffle->setEnabled(enabled); break;
    case Button::Aces: cmdAces->setEnabled(enabled); break;
    }
}

void frmTarnquill::showMessage(const QString& text, const QString& caption)
{
    // The box is owned by whichever window is active, such as the quit dialog, so that it appears
    // over that window; with none active it falls back to the game window.
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner ? owner : this);
    // A plain OK: some desktop themes put a picture on dialog buttons, and this box shows none.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // This blocks until OK is pressed, so the rules code that called it continues only after the
    // player has seen the message.
    box.exec();
}
