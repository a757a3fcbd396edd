#include "game/AutoResizer.h"

#include <QEvent>
#include <QResizeEvent>
#include <QtMath>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Every step of a live resize gives the window a new buffer of up to 32 MiB (3840 x 2160 at
// four bytes a pixel). Left to itself glibc maps each one afresh from the system and frees it
// back, and touching the new pages costs a page fault every 4 KiB: tens of milliseconds a step
// on some machines. Kept in the heap after it is freed, the memory serves the next steps;
// the heap grows in large pieces so that the buffers of a live resize find room side by side.
void keepWindowBuffersForReuse()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        constexpr int kMiB = 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
        mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
        mallopt(M_TOP_PAD, 64 * kMiB);
        return true;
    }();
    Q_UNUSED(done);
#endif
}

} // namespace

AutoResizer::AutoResizer(QWidget* form, QSize designSize)
    : QWidget(form), m_form(form), m_design(designSize)
{
    hide();
    form->installEventFilter(this);
}

void AutoResizer::capture()
{
    m_controls.clear();
    for (QObject* child : m_form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        m_controls.push_back({w, w->geometry(), w->font()});
    }
}

bool AutoResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        apply(static_cast<QResizeEvent*>(event)->size());
    return false;
}

void AutoResizer::apply(QSize client)
{
    if (client != m_design)
        keepWindowBuffersForReuse();
    const double scale = std::min(double(client.width()) / m_design.width(),
                                  double(client.height()) / m_design.height());
    const bool fontChange = scale != m_scale;
    m_scale = scale;
    m_origin = QPointF((client.width() - m_design.width() * scale) / 2,
                       (client.height() - m_design.height() * scale) / 2);
    for (const Control& c : m_controls) {
        // Sizes scale on their own rather than as the distance between scaled edges, so
        // controls of one size, the 52 cells above all, stay of one size.
        const QPointF topLeft = m_origin + QPointF(c.rect.topLeft()) * scale;
        c.widget->setGeometry(qRound(topLeft.x()), qRound(topLeft.y()), qRound(c.rect.width() * scale),
                              qRound(c.rect.height() * scale));
        if (fontChange) {
            QFont f = c.font;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(c.font.pointSizeF() * scale);
            else
                f.setPixelSize(std::max(1, qRound(c.font.pixelSize() * scale)));
            c.widget->setFont(f);
        }
    }
}
