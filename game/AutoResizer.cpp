#include "game/AutoResizer.h"

#include <QEvent>
#include <QResizeEvent>
#include <QtMath>
#include <algorithm>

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
    const double sx = double(client.width()) / m_design.width();
    const double sy = double(client.height()) / m_design.height();
    const double fontScale = std::min(sx, sy);
    const bool fontChange = fontScale != m_fontScale;
    m_fontScale = fontScale;
    for (const Control& c : m_controls) {
        // Scale the edges, not the sizes, so neighbouring controls keep their spacing.
        const int left = qRound(c.rect.left() * sx);
        const int top = qRound(c.rect.top() * sy);
        const int right = qRound((c.rect.left() + c.rect.width()) * sx);
        const int bottom = qRound((c.rect.top() + c.rect.height()) * sy);
        c.widget->setGeometry(left, top, right - left, bottom - top);
        if (fontChange) {
            QFont f = c.font;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(c.font.pointSizeF() * fontScale);
            else
                f.setPixelSize(std::max(1, qRound(c.font.pixelSize() * fontScale)));
            c.widget->setFont(f);
        }
    }
}
