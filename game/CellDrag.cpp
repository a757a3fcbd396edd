#include "game/CellDrag.h"

#include "game/TableCell.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// A ring the size of the dragged cell. Its mask leaves the inside out, so moving it
// repaints only the two thin frames where it was and where it is.
class DragOutline : public QWidget {
public:
    explicit DragOutline(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("dragOutline"));
        hide();
    }

    void fit(QSize size)
    {
        if (size == this->size())
            return;
        resize(size);
        constexpr int kThick = 2;
        const QRegion outer(rect());
        setMask(outer.subtracted(QRegion(rect().adjusted(kThick, kThick, -kThick, -kThick))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(32, 32, 32));
    }
};

} // namespace

CellDrag::CellDrag(QWidget* table) : QObject(table), m_table(table)
{
}

TableCell* CellDrag::cellAt(QPoint globalPos) const
{
    // Another window over the table (the splash, the rules, a dialog) hides its cells.
    if (QApplication::topLevelAt(globalPos) != m_table->window())
        return nullptr;
    auto* cell = qobject_cast<TableCell*>(m_table->childAt(m_table->mapFromGlobal(globalPos)));
    return cell && cell->index() < kSlots ? cell : nullptr;
}

void CellDrag::begin(TableCell* source)
{
    if (!m_outline)
        m_outline = new DragOutline(m_table);
    m_source = source;
    m_over = nullptr;
    m_pressOffset = source->mapFromGlobal(QCursor::pos());
    if (!source->rect().contains(m_pressOffset))
        m_pressOffset = source->rect().center();
    static_cast<DragOutline*>(m_outline)->fit(source->size());
    m_outline->move(source->pos());
    m_outline->raise();
    m_outline->show();
}

void CellDrag::track(QPoint globalPos)
{
    TableCell* now = cellAt(globalPos);
    if (now != m_over) {
        if (m_over)
            emit dragOver(m_over->index(), Leave);
        m_over = now;
        if (now)
            emit dragOver(now->index(), Enter);
    } else if (now) {
        emit dragOver(now->index(), Over);
    }
    if (m_outline)
        m_outline->move(m_table->mapFromGlobal(globalPos) - m_pressOffset);
}

void CellDrag::moveTo(QPoint globalPos, Qt::MouseButtons buttons)
{
    if (!active())
        return;
    if (!(buttons & Qt::LeftButton)) {
        cancel();  // the release went elsewhere (a modal box took the mouse)
        return;
    }
    track(globalPos);
}

void CellDrag::release(QPoint globalPos)
{
    if (!active())
        return;
    track(globalPos);
    TableCell* target = m_over;
    end();
    if (target) {
        emit dragOver(target->index(), Over);
        emit dragDrop(target->index());
    }
}

void CellDrag::cancel()
{
    end();
}

void CellDrag::end()
{
    m_source.clear();
    m_over = nullptr;
    if (m_outline)
        m_outline->hide();
}
