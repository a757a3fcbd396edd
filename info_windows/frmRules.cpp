#include "info_windows/frmRules.h"

#include "game/Twips.h"
#include "game/frmTarnquill.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>

QPointer<frmRules> frmRules::s_instance;

frmRules* frmRules::instance()
{
    if (!s_instance) {
        s_instance = new frmRules;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmRules::isLoaded()
{
    return !s_instance.isNull();
}

void frmRules::showModeless()
{
    frmRules* r = instance();
    // A minimised rules window comes back as it was before it was minimised.
    if (r->isMinimized())
        r->setWindowState(r->windowState() & ~Qt::WindowMinimized);
    r->show();
    r->raise();
    r->activateWindow();
}

frmRules::frmRules()
{
    setObjectName(QStringLiteral("frmRules"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/rules-32.png")));
    // The window manager chooses where a new rules window goes; only its size is ours.
    resize(twips::toPixels(6795), twips::toPixels(4770));

    // Fixed in place: a resize of the window neither moves nor stretches it.
    lblRules = new QLabel(this);
    lblRules->setObjectName(QStringLiteral("lblRules"));
    lblRules->setGeometry(twips::rect(120, 240, 6495, 4335));
    lblRules->setTextFormat(Qt::PlainText);
    lblRules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRules->setWordWrap(true);
    lblRules->setAutoFillBackground(true);
    // A click on the text does nothing; it must not reach the window.
    lblRules->setAttribute(Qt::WA_NoMousePropagation);
}

void frmRules::Form_Load()
{
    strRules = QStringLiteral(
        "The object of the game is to place all cards in suit and sequence.  You will have 3 deals to try and "
        "accomplish this.  Once you have made the initial deal, then you will be asked to remove the Aces.  "
        "This creates the spaces needed to move cards around.  A card can only go after the card below it and "
        "in the same suit. Like so:  If you have a 3 of Hearts with a blank after it, the ONLY CARD that can be "
        "played in that blank space is the 4 of Hearts.  The only exception to this is the Dueces (2's) which "
        "CAN ONLY be played at the beginning of the line. The round ends when all the open spaces are to the "
        "right of Kings as NOTHING can play after a King, it being the highest card.");
    setWindowTitle(frmTarnquill::instance()->windowTitle() + QStringLiteral(" - Rules"));
    lblRules->setText(strRules);
}

void frmRules::Form_Click()
{
    close();
}

void frmRules::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    event->accept();
}

void frmRules::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the margin itself, not on the label.
    const QPoint at = event->position().toPoint();
    const bool click = m_pressed && rect().contains(at) && !childAt(at);
    m_pressed = false;
    event->accept();
    if (click)
        Form_Click();
}

void frmRules::closeEvent(QCloseEvent* event)
{
    // Unloaded at once: the next Game Play builds and loads a new window.
    if (s_instance == this)
        s_instance.clear();
    event->accept();
}
