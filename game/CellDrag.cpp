#include "game/CellDrag.h"

#include "game/TableCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// The outline is a window of its own, above every other, so that it follows the pointer
// over the menu bar, the buttons and out of the game window as well. A mask leaves only
// the frame; the window lets input through and never takes the focus. Moving one masked
// window is one request to the window system, and costs the table no repaint: the window
// system shows again what the outline uncovers. The table owns the window and takes it
// with it.
class CellDrag::Outline {
public:
    explicit Outline(QWidget* table)
        : m_window(new QWidget(table, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint
                                          | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus))
    {
        m_window->setObjectName(QStringLiteral("dragOutline"));
        m_window->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(32, 32, 32));
        m_window->setPalette(pal);
        m_window->setAutoFillBackground(true);
    }

    QRect rect() const { return m_rect; }  // global
    bool isVisible() const { return m_window->isVisible(); }

    void place(QRect r)
    {
        if (r.size() != m_rect.size()) {
            constexpr int k = kOutlineWidth;
            const QRect inner(0, 0, r.width(), r.height());
            m_window->setMask(QRegion(inner).subtracted(QRegion(inner.adjusted(k, k, -k, -k))));
            m_window->setGeometry(r);
        } else {
            m_window->move(r.topLeft());
        }
        m_rect = r;
    }

    void show()
    {
        m_window->show();
        m_window->raise();
    }

    void hide() { m_window->hide(); }

private:
    QWidget* m_window;
    QRect m_rect;
};

namespace {

// The top-level window that takes input at globalPos. The X server looks through a window
// that lets input pass (the outline); a platform that does not (the offscreen one) reports
// it, and then the window beneath is the first other one in Qt's order that holds the
// point.
QWindow* inputWindowAt(QPoint globalPos)
{
    QWindow* top = QGuiApplication::topLevelAt(globalPos);
    if (!top || !top->flags().testFlag(Qt::WindowTransparentForInput))
        return top;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWindow* w = *it;
        if (w->isVisible() && !w->flags().testFlag(Qt::WindowTransparentForInput) && w->geometry().contains(globalPos))
            return w;
    }
    return nullptr;
}

} // namespace

CellDrag::CellDrag(QWidget* table) : QObject(table), m_table(table)
{
}

CellDrag::~CellDrag()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QRect CellDrag::outlineRect() const
{
    return m_outline ? m_outline->rect().translated(-m_table->mapToGlobal(QPoint(0, 0))) : QRect();
}

bool CellDrag::outlineVisible() const
{
    return m_outline && m_outline->isVisible();
}

TableCell* CellDrag::cellAt(QPoint globalPos) const
{
    // Another window over the table (the splash, the rules, a dialog) hides its cells.
    if (inputWindowAt(globalPos) != m_table->window()->windowHandle())
        return nullptr;
    auto* cell = qobject_cast<TableCell*>(m_table->childAt(m_table->mapFromGlobal(globalPos)));
    return cell && cell->index() < kSlots ? cell : nullptr;
}

void CellDrag::begin(TableCell* source, QPoint globalPos)
{
    if (!m_outline)
        m_outline = std::make_unique<Outline>(m_table);
    m_source = source;
    m_over = nullptr;
    m_pressOffset = source->mapFromGlobal(globalPos);
    m_outline->place(QRect(source->mapToGlobal(QPoint(0, 0)), source->size()));
    m_outline->show();
    // The drag holds the mouse from here to the release, wherever the pointer goes.
    qApp->installEventFilter(this);
    track(globalPos);
}

bool CellDrag::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    if (!active())
        return false;
    const auto* e = static_cast<const QMouseEvent*>(event);
    const Seen seen{type, e->timestamp(), e->globalPosition().toPoint()};
    if (watched->isWindowType()) {
        // Input from the window system reaches a top-level window first. Qt then hands it
        // to the widget holding the implicit grab, or to none at all when a modal box has
        // taken that grab, so the drag takes it here. It goes on unchanged: Qt's own
        // tracking of the grab must see it.
        m_seenAtWindow = seen;
        handle(e);
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    // The same event passed on to a widget was taken at its window; events sent straight
    // to a widget (as tests do) are taken here. Either way no widget sees the dragging
    // pointer.
    if (seen == m_seenAtWindow)
        return true;
    return handle(e);
}

bool CellDrag::handle(const QMouseEvent* e)
{
    const QPoint globalPos = e->globalPosition().toPoint();
    switch (e->type()) {
    case QEvent::MouseMove:
        if (!(e->buttons() & Qt::LeftButton)) {
            end();  // the release went where no window saw it
            return false;
        }
        track(globalPos);
        return true;
    case QEvent::MouseButtonRelease:
        if (e->button() == Qt::LeftButton)
            release(globalPos);
        return true;
    case QEvent::MouseButtonPress:
        if (e->button() == Qt::LeftButton) {
            end();  // this drag's release was lost; the press starts afresh
            return false;
        }
        return true;  // other buttons do nothing while a drag runs
    default:
        return true;  // the double-click of the press that began this drag
    }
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
    m_outline->place(QRect(globalPos - m_pressOffset, m_outline->rect().size()));
}

void CellDrag::release(QPoint globalPos)
{
    track(globalPos);  // the last DragOver goes to the cell under the release, if any
    TableCell* target = m_over;
    end();
    if (target)
        emit dragDrop(target->index());
}

void CellDrag::end()
{
    qApp->removeEventFilter(this);
    m_source.clear();
    m_over = nullptr;
    if (m_outline)
        m_outline->hide();
}
