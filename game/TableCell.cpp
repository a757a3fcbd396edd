#include "game/TableCell.h"

#include "game/CardFace.h"
#include "game/CellDrag.h"
#include "game/Twips.h"
#include "game/frmCards.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <memory>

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

namespace {
// Until the faces of a new size are rendered, a cell shows the nearest ready face stretched
// over it. A live resize brings a new size every frame, and stretching 52 faces is most of
// what the cells would cost the GUI thread in a step. So when the cells take a new size, the
// stand-ins of the 52 cards are stretched on otherwise idle cores while the GUI thread lays
// out the window and waits for the window system, and a cell then copies its stand-in as it
// copies a rendered face. The GUI thread never waits for them: a cell whose stand-in is not
// ready when it paints stretches the face itself.
class StandIns {
public:
    ~StandIns()
    {
        // At exit the workers' pool may be gone already; whatever they still hold is theirs.
        if (m_batch)
            m_batch->stop();
    }

    // Starts the stand-ins for cells of `size` at `dpr` on `table`, unless they are under
    // way, or the faces of that size are ready.
    void prepare(QSize size, qreal dpr, QColor table)
    {
        frmCards* cards = frmCards::instance();
        if (serves(0, offered(cards, 0, size, dpr, table), size, dpr, table))
            return;
        std::array<QImage, kSlots> from;
        for (Integer card = 0; card < kSlots; ++card) {
            const frmCards::Face face = cards->face(card, size, dpr, table);
            if (!face.image || face.crisp)
                return;
            from[card] = *face.image;
        }
        auto batch = std::make_shared<Batch>(size, dpr, table, std::move(from));
        if (m_batch) {
            m_batch->stop();
            m_batch->handOver(batch->buffers);  // their memory serves the new size
        }
        m_batch = batch;
        // One worker wakes the others, so that the GUI thread goes straight back to its work.
        QThreadPool& pool = workers();
        pool.start([batch, &pool] {
            for (int i = 1; i < pool.maxThreadCount(); ++i)
                pool.start([batch] { batch->work(); });
            batch->work();
        });
    }

    // The stand-in of `card` for a cell of `size`, stretched from `from` (what frmCards
    // offers for it), if it is ready; else null, and the cell stretches `from` itself.
    const QImage* ready(Integer card, const QImage& from, QSize size, qreal dpr, QColor table)
    {
        if (!serves(card, from.cacheKey(), size, dpr, table))
            prepare(size, dpr, table);  // for the cells painted after this one
        if (!serves(card, from.cacheKey(), size, dpr, table))
            return nullptr;
        return m_batch->done(card);
    }

    // The cells show rendered faces: the stand-ins and their memory go, given back by a
    // worker rather than by the GUI thread.
    void drop()
    {
        if (!m_batch)
            return;
        m_batch->stop();
        workers().start([batch = std::move(m_batch)]() mutable { batch.reset(); });
    }

private:
    struct Buffer {
        std::unique_ptr<uchar[]> data;
        qsizetype bytes = 0;
    };

    // The stand-ins of one size. Each card is stretched by the first worker to take it,
    // unless the batch is stopped first.
    struct Batch {
        enum State { Open, Taken, Done, Dropped };

        Batch(QSize s, qreal r, QColor t, std::array<QImage, kSlots>&& f)
            : size(s), dpr(r), table(t.rgba()), from(std::move(f))
        {
            for (Integer card = 0; card < kSlots; ++card)
                fromKey[card] = from[card].cacheKey();
        }

        bool is(QSize s, qreal r, QColor t) const { return size == s && dpr == r && table == t.rgba(); }

        void work()
        {
            for (int card = next.fetch_add(1); card < kSlots; card = next.fetch_add(1)) {
                int open = Open;
                if (!state[card].compare_exchange_strong(open, Taken))
                    continue;
                stretch(card);
                state[card].store(Done, std::memory_order_release);
            }
        }

        // On the GUI thread: the stand-in if it is done. One still to come serves the cell's
        // next paint at this size.
        const QImage* done(Integer card) const
        {
            return state[card].load(std::memory_order_acquire) == Done ? &to[card] : nullptr;
        }

        // On the GUI thread: no worker starts a card from now on.
        void stop()
        {
            for (Integer card = 0; card < kSlots; ++card) {
                int open = Open;
                state[card].compare_exchange_strong(open, Dropped);
            }
        }

        // After stop(): the memory of the cards no worker is stretching moves to `into`.
        void handOver(std::array<Buffer, kSlots>& into)
        {
            for (Integer card = 0; card < kSlots; ++card)
                if (state[card].load(std::memory_order_acquire) != Taken)
                    into[card] = std::move(buffers[card]);
        }

        // As a cell stretches a face over itself, into memory kept from earlier sizes.
        void stretch(Integer card)
        {
            const QSize pixels = size * dpr;
            const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
            const qsizetype bytes = bytesPerLine * pixels.height();
            Buffer& buffer = buffers[card];
            if (buffer.bytes < bytes) {
                buffer.bytes = bytes * 5 / 4;  // room for the next steps of a window that grows
                buffer.data.reset(new uchar[std::size_t(buffer.bytes)]);
            }
            const auto wrap = [&] {
                QImage image(buffer.data.get(), pixels.width(), pixels.height(), bytesPerLine, QImage::Format_RGB32);
                image.setDevicePixelRatio(dpr);
                return image;
            };
            {
                QImage image = wrap();
                if (QSizeF(size) * dpr != QSizeF(pixels))
                    image.fill(QColor::fromRgba(table));  // a fractional ratio leaves an edge uncovered
                QPainter p(&image);
                p.drawImage(QRect(QPoint(0, 0), size), from[card]);
            }
            // A fresh handle on the pixels: the one painted on keeps a paint engine, which is
            // best made and thrown away here rather than on the GUI thread.
            to[card] = wrap();
        }

        const QSize size;
        const qreal dpr;
        const QRgb table;
        const std::array<QImage, kSlots> from;
        std::array<qint64, kSlots> fromKey{};
        std::array<Buffer, kSlots> buffers;
        std::array<QImage, kSlots> to;  // over `buffers`
        std::array<std::atomic<int>, kSlots> state{};
        std::atomic<int> next{0};
    };

    // Whether the batch under way stretches `card` for that size from the face `fromKey`.
    bool serves(Integer card, qint64 fromKey, QSize size, qreal dpr, QColor table) const
    {
        return m_batch && m_batch->is(size, dpr, table) && m_batch->fromKey[card] == fromKey;
    }

    static qint64 offered(frmCards* cards, Integer card, QSize size, qreal dpr, QColor table)
    {
        const frmCards::Face face = cards->face(card, size, dpr, table);
        return face.image && !face.crisp ? face.image->cacheKey() : 0;
    }

    // At the lowest priority: the workers have a core only when no other thread wants it,
    // the window system's above all.
    static QThreadPool& workers()
    {
        static QThreadPool pool;
        static const bool configured = [] {
            pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
            pool.setThreadPriority(QThread::IdlePriority);
            return true;
        }();
        Q_UNUSED(configured);
        return pool;
    }

    std::shared_ptr<Batch> m_batch;
};

StandIns& standIns()
{
    static StandIns s;
    return s;
}
} // namespace

void TableCell::resizeEvent(QResizeEvent*)
{
    // The stand-ins for the new size get going while the window lays out and paints the rest.
    if (m_card == kNoCard || !isVisible() || !frmCards::isLoaded())
        return;
    if (!frmCards::instance()->hasFaces(size(), devicePixelRatioF()))
        standIns().prepare(size(), devicePixelRatioF(), palette().color(QPalette::Window));
}

void TableCell::paintEvent(QPaintEvent*)
{
    // The cell paints all of itself, so the table need not paint beneath it.
    QPainter p(this);
    const QColor table = palette().color(QPalette::Window);
    const frmCards::Face face =
        m_card == kNoCard ? frmCards::Face{} : frmCards::instance()->face(m_card, size(), devicePixelRatioF(), table, this);
    if (!face.image) {
        p.fillRect(rect(), table);  // no picture: the table's colour
    } else if (face.crisp) {
        standIns().drop();
        p.drawImage(QPoint(0, 0), *face.image);
    } else {
        // Scaled, for the moment this size's faces take to render.
        const QImage* standIn = standIns().ready(m_card, *face.image, size(), devicePixelRatioF(), table);
        p.drawImage(rect(), standIn ? *standIn : *face.image);
    }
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
