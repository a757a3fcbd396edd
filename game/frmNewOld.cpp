#include "game/frmNewOld.h"

#include "game/CommandButton.h"
#include "game/GameRules.h"
#include "game/NativeWindow.h"
#include "game/Program.h"
#include "game/ScreenCentre.h"
#include "game/Twips.h"
#include "game/frmTarnquill.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr Qt::Alignment kLabelAlignment = Qt::AlignHCenter | Qt::AlignTop;

bool showsEveryMessageWhole(const QFont& font, const QSize& box)
{
    const QFontMetrics fm(font);
    for (Integer dealNo = 1; dealNo <= 4; ++dealNo) {
        const QRect need = fm.boundingRect(QRect(QPoint(0, 0), box), int(kLabelAlignment) | Qt::TextWordWrap,
                                           GameRules::quitMessage(dealNo));
        if (need.width() > box.width() || need.height() > box.height())
            return false;
    }
    return true;
}

// The platform's font, made smaller in half points only as far as the longest remark
// needs to fit the label whole (a wide default face would cut off a line otherwise).
QFont messageFont(QFont font, const QSize& box)
{
    constexpr double kSmallest = 6.0;
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
    font.setPointSizeF(size);
    while (size > kSmallest && !showsEveryMessageWhole(font, box)) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    return font;
}

} // namespace

QPointer<frmNewOld> frmNewOld::s_instance;

frmNewOld* frmNewOld::instance()
{
    if (!s_instance) {
        s_instance = new frmNewOld;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmNewOld::isLoaded()
{
    return !s_instance.isNull();
}

frmNewOld::frmNewOld()
    // No owner, no taskbar entry; the title bar keeps only its close button. An ordinary
    // window, so the game window can cover it.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    nativewindow::keepOffTaskbar(*this);
    setObjectName(QStringLiteral("frmNewOld"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dialog Caption"));
    setWindowIcon(programIcon());
    setFixedSize(twips::toPixels(kClientTwips.width()), twips::toPixels(kClientTwips.height()));

    lblNewOld = new QLabel(this);
    lblNewOld->setObjectName(QStringLiteral("lblNewOld"));
    lblNewOld->setGeometry(twips::rect(kLabelTwips.x(), kLabelTwips.y(), kLabelTwips.width(), kLabelTwips.height()));
    lblNewOld->setTextFormat(Qt::PlainText);
    lblNewOld->setAlignment(kLabelAlignment);
    lblNewOld->setWordWrap(true);
    lblNewOld->setFocusPolicy(Qt::NoFocus);
    lblNewOld->setFont(messageFont(lblNewOld->font(), lblNewOld->size()));

    // Tab order follows creation.
    cmdNewGame = new CommandButton("cmdNewGame", "&New Game", {480, 960, 1215, 375}, this);
    cmdResume = new CommandButton("cmdResume", "&Resume", {1800, 960, 1215, 375}, this);
    cmdQuit = new CommandButton("cmdQuit", "&Quit", {3120, 960, 1215, 375}, this);
    connect(cmdNewGame, &QPushButton::clicked, this, &frmNewOld::cmdNewGame_Click);
    connect(cmdResume, &QPushButton::clicked, this, &frmNewOld::cmdResume_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmNewOld::cmdQuit_Click);
}

void frmNewOld::Form_Load()
{
    winId();  // made now, not at the showing just after, so the frame is known for the outer size
    centreOnScreen(*this);
}

void frmNewOld::setVisible(bool visible)
{
    // Centred by its Load; the window manager may have to finish the centring as it maps it.
    const nativewindow::Mapping mapping(*this, visible);
    QWidget::setVisible(visible);
}

void frmNewOld::showModeless()
{
    show();
    raise();
    activateWindow();
    cmdNewGame->setFocus(Qt::OtherFocusReason);
}

void frmNewOld::cmdNewGame_Click()
{
    frmTarnquill::instance()->cmdNew_Click();
    close();
}

void frmNewOld::cmdResume_Click()
{
    frmTarnquill* game = frmTarnquill::instance();
    game->raise();
    game->activateWindow();
    // The window's own control takes the focus back, as it had it before the dialog.
    if (QWidget* control = game->focusWidget())
        control->setFocus(Qt::ActiveWindowFocusReason);
    else
        game->setFocus(Qt::ActiveWindowFocusReason);
    close();
}

void frmNewOld::cmdQuit_Click()
{
    frmTarnquill* game = frmTarnquill::instance();
    game->subRank();
    // Closing the game window ends the program and takes this dialog with it: nothing
    // here may touch the dialog afterwards.
    game->close();
}
