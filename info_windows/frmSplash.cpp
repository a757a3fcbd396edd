#include "info_windows/frmSplash.h"

#include "game/NativeWindow.h"
#include "game/Program.h"
#include "game/ScreenCentre.h"
#include "game/Twips.h"
#include "game/frmTarnquill.h"
#include "resources/appinfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QVersionNumber>

namespace {

constexpr int kClientWidthTwips = 9090;
constexpr int kClientHeightTwips = 5250;

// An auto-size label takes its text's size and keeps its top-left corner.
constexpr const char* kAutoSize = "autoSize";

void fitAutoSize(QLabel* label)
{
    if (label->property(kAutoSize).toBool())
        label->adjustSize();
}

// The application title stands left of the version text on the same line. A title too
// long for the room between them would run into the version and make both unreadable,
// so its type steps down in half points until it ends a small gap short of the version.
constexpr double kTitlePoints = 21.75;
constexpr double kSmallestTitlePoints = 8.0;
constexpr int kTitleGapTwips = 60;

void fitTitle(QLabel* title, const QLabel* version)
{
    const int room = version->x() - twips::toPixels(kTitleGapTwips) - title->x();
    QFont font = title->font();
    font.setPointSizeF(kTitlePoints);
    title->setFont(font);
    while (title->sizeHint().width() > room && font.pointSizeF() > kSmallestTitlePoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        title->setFont(font);
    }
    title->adjustSize();
}

// Measuring text loads the fonts; before the splash is first shown that waits for its
// showing, so the game window, which the start-up Load shows, is not held up by it.
void setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    if (label->window()->isVisible())
        fitAutoSize(label);
}

} // namespace

const char* const frmSplash::kAddressLines[3] = {
    "Jonas Kettrow",
    "P.O. Box 417",
    "Elmridge, OH 45999",
};

QPointer<frmSplash> frmSplash::s_instance;

frmSplash* frmSplash::instance()
{
    if (!s_instance) {
        s_instance = new frmSplash;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmSplash::isLoaded()
{
    return !s_instance.isNull();
}

void frmSplash::start()
{
    showModeless();
}

void frmSplash::showModeless()
{
    frmSplash* s = instance();
    s->show();
    s->raise();
    s->activateWindow();
}

frmSplash::frmSplash()
    // No owner and no buttons in the title bar; an ordinary window, so the game window can
    // cover it, but with no taskbar entry.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    nativewindow::keepOffTaskbar(*this);
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kettrow's Tarnquill"));
    setWindowIcon(programIcon());
    setFixedSize(twips::toPixels(kClientWidthTwips), twips::toPixels(kClientHeightTwips));
    // Nothing inside takes the focus, so every key comes to the window itself.
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
}

QLabel* frmSplash::addLabel(const char* name, int left, int top, int width, int height, Qt::Alignment align,
                            double pointSize, bool bold, bool italic, bool autoSize)
{
    auto* label = new QLabel(Frame1);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twips::rect(left, top, width, height));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignTop);
    // A label of fixed size breaks its text at word boundaries and cuts off what does not
    // fit; one that sizes itself stays on one line.
    label->setWordWrap(!autoSize);
    label->setProperty(kAutoSize, autoSize);
    if (pointSize > 0) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(pointSize);
        f.setBold(bold);
        f.setItalic(italic);
        label->setFont(f);
    }
    // A click on a label does nothing; it must not reach the frame or the window.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

void frmSplash::buildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // an etched rectangle
    Frame1->setGeometry(twips::rect(120, 120, 8880, 4755));
    Frame1->installEventFilter(this);

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(twips::rect(240, 360, 1815, 2385));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/icons/logo-32.png")));
    imgLogo->setAttribute(Qt::WA_NoMousePropagation);

    const bool bold = true, italic = true, autoSize = true;
    lblCompanyProduct = addLabel("lblCompanyProduct", 2160, 360, 3435, 435, Qt::AlignLeft, 18, bold, !italic, autoSize);
    lblProductName = addLabel("lblProductName", 2280, 840, 120, 510, Qt::AlignLeft, kTitlePoints, bold, !italic, autoSize);
    lblVersion = addLabel("lblVersion", 5880, 960, 2445, 285, Qt::AlignRight, 12, bold, !italic, autoSize);
    lblPlatform = addLabel("lblPlatform", 2760, 1560, 4140, 345, Qt::AlignHCenter, 14.25, !bold, italic, autoSize);
    lblCompany = addLabel("lblCompany", 2280, 2040, 2055, 255, Qt::AlignLeft, 8.25, !bold, !italic, !autoSize);
    lblCopyright = addLabel("lblCopyright", 4920, 2040, 3735, 255, Qt::AlignRight, 8.25, !bold, !italic, !autoSize);
    lblWarning = addLabel("lblWarning", 2400, 2400, 4095, 495, Qt::AlignHCenter, 9, bold, !italic, !autoSize);
    lblLicenseTo = addLabel("lblLicenseTo", 240, 3120, 8415, 375, Qt::AlignHCenter, 8.25, !bold, !italic, !autoSize);
    lblAddress = addLabel("lblAddress", 3600, 3600, 1935, 735, Qt::AlignHCenter, 0, !bold, !italic, !autoSize);

    setCaption(lblPlatform, QStringLiteral("For Windows (All Versions)"));
    setCaption(lblCompany, QStringLiteral("tarnquill@quarvin.example"));
    setCaption(lblWarning,
               QStringLiteral("No warranty is supplied, intended or implied.  Use this software at your own risk.  "));
    setCaption(lblLicenseTo,
               QStringLiteral("If you enjoy this game, please send a voluntary payment of your choice to the address below."));
}

void frmSplash::Form_Load()
{
    winId();  // made now, not at the showing, so the frame is known for the outer size
    centreOnScreen(*this);

    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    setCaption(lblVersion, QStringLiteral("Version %1.%2.%3")
                               .arg(version.majorVersion())
                               .arg(version.minorVersion())
                               .arg(version.segmentAt(3)));
    setCaption(lblProductName, QString::fromUtf8(appinfo::title));
    setCaption(lblCopyright, QString::fromUtf8(appinfo::legalCopyright));
    setCaption(lblCompanyProduct, QCoreApplication::organizationName());
    setCaption(lblAddress, QString::fromUtf8(kAddressLines[0]) + QStringLiteral("\r\n") +
                               QString::fromUtf8(kAddressLines[1]) + QStringLiteral("\r\n") +
                               QString::fromUtf8(kAddressLines[2]));

    // The first showing loads the game window; later it is already shown and stays as it is.
    frmTarnquill::instance()->show();
}

void frmSplash::Form_Click()
{
    close();
}

void frmSplash::Frame1_Click()
{
    close();
}

void frmSplash::Form_KeyPress()
{
    close();
}

void frmSplash::setVisible(bool visible)
{
    // Centred by its Load; the window manager may have to finish the centring as it maps it.
    const nativewindow::Mapping mapping(*this, visible);
    QWidget::setVisible(visible);
}

void frmSplash::showEvent(QShowEvent* event)
{
    // Give the auto-size labels their size before anything is painted. The place stays:
    // a splash restored after the player moved and minimised it stands where it was.
    for (QLabel* label : Frame1->findChildren<QLabel*>())
        fitAutoSize(label);
    fitTitle(lblProductName, lblVersion);
    QWidget::showEvent(event);
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Only a key that produces a character counts; arrows, function keys and lone
    // modifiers bring no text. Delete types nothing either, though X hands it the DEL code,
    // and Alt with a letter is an access key, not typing.
    if (event->text().isEmpty() || event->key() == Qt::Key_Delete || (event->modifiers() & Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Form_KeyPress();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    m_pressedOn = this;
    event->accept();
}

void frmSplash::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (endPress(this, event))
        Form_Click();
}

bool frmSplash::endPress(const QWidget* surface, const QMouseEvent* release)
{
    // Released over a label, the logo or the frame lying on the surface, it is not a click
    // of the surface either.
    const QPoint at = release->position().toPoint();
    const bool click = m_pressedOn == surface && surface->rect().contains(at) && !surface->childAt(at);
    m_pressedOn = nullptr;
    return click;
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressedOn = Frame1;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            if (endPress(Frame1, static_cast<QMouseEvent*>(event)))
                Frame1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    // Unloaded at once: the next Help > About builds and loads a new splash, even before
    // this one is deleted.
    if (s_instance == this)
        s_instance.clear();
    event->accept();
}
