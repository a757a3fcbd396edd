#include "game/TableCell.h"

#include "game/CardFace.h"
#include "game/CellDrag.h"
#include "game/Twips.h"
#include "game/frmCards.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace {
// Screen readers should meet the cells as pictures, named by what they show.
QAccessibleInterface* cellAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TableCell") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}
} // namespace

TableCell::TableCell(Integer index, CellDrag& drag, QWidget* parent)
    : QWidget(parent), m_index(index), m_drag(drag)
{
    static const bool factoryInstalled = (QAccessible::installFactory(cellAccessible), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Image1_%1").arg(index));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Empty"));
}

namespace {
// Names are made once: a deal renames 52 cells and must not allocate for it.
const QString& accessibleNameFor(Integer card)
{
    static const auto names = [] {
        std::array<QString, kSlots + 1> n;
        for (Integer c = 0; c < kSlots; ++c)
            n[c] = QString::fromLatin1(cardName(c));
        n[kSlots] = QStringLiteral("Gap");
        return n;
    }();
    return names[card == kNoCard ? kSlots : card];
}
} // namespace

void TableCell::setPicture(Integer card)
{
    if (card < 0 || card >= kSlots)
        card = kNoCard;
    const bool changed = card != m_card;
    m_card = card;
    setAccessibleName(accessibleNameFor(card));
    if (changed)
        update();
}

void TableCell::Drag()
{
    m_drag.begin(this, m_inPress ? m_pressedAt : mapToGlobal(rect().center()));
}

void TableCell::paintEvent(QPaintEvent*)
{
    // The cell paints all of itself, so the table need not paint beneath it.
    QPainter p(this);
    const QColor table = palette().color(QPalette::Window);
    const frmCards::Face face =
        m_card == kNoCard ? frmCards::Face{} : frmCards::instance()->face(m_card, size(), devicePixelRatioF(), table, this);
    if (!face.image)
        p.fillRect(rect(), table);  // no picture: the table's colour
    else if (face.crisp)
        p.drawImage(QPoint(0, 0), *face.image);
    else
        p.drawImage(rect(), *face.image);  // scaled, for the moment this size's faces take to render
}

namespace {
Integer vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

Integer vbShift(Qt::KeyboardModifiers m)
{
    return static_cast<Integer>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
                                | (m & Qt::AltModifier ? 4 : 0));
}
} // namespace

void TableCell::mousePressEvent(QMouseEvent* e)
{
    // Moves and the release of a drag go to the drag itself (CellDrag), not to the cell.
    const QPointF pos = e->position();
    m_pressedAt = e->globalPosition().toPoint();
    m_inPress = true;
    emit mouseDown(m_index, vbButton(e->button()), vbShift(e->modifiers()),
                   static_cast<float>(twips::fromPixels(pos.x())), static_cast<float>(twips::fromPixels(pos.y())));
    m_inPress = false;
}

void TableCell::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt hands a widget the second press of a double-click only as this event, never as a
    // press; it is a press all the same, and a quick second press on a card must drag it.
    mousePressEvent(e);
}
