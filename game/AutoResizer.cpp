/*
 * Keeps a form's child widgets scaled to one factor as the form resizes. The constructor hooks the
 * form's events, capture() must then record each direct child's design geometry and font, and
 * every later Resize event of the form runs apply(), which moves each recorded control from that
 * snapshot rather than from its current state.
 */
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
        // Separate windows parented to the form are skipped, since their geometry is not relative
        // to it.
        if (!w || w->isWindow())
            continue;
        m_controls.push_back({w, w->geometry(), w->font()});
    }
}

bool AutoResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        apply(static_cast<QResizeEvent*>(event)->size());
    // Returning false lets the form handle its own resize as usual.
    return false;
}

void AutoResizer::apply(QSize client)
{
    const double scale = std::min(double(client.width()) / m_design.width(),
                                  double(client.height()) / m_design.height());
    // Fonts are redone only when the scale changes; with a design of 800 x 600, widening a 800 x
    // 600 client to 1000 x 600 keeps the scale at 1.0.
    const bool fontChange = scale != m_scale;
    m_scale = scale;
    // For that same case the origin is (100, 0), leaving equal bands of background on both sides.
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
            // Fonts set in points are scaled in points; pixel-sized ones are rounded and kept at
            // least 1 pixel.
            if (f.pointSizeF() > 0)
                f.setPointSizeF(c.font.pointSizeF() * scale);
            else
                f.setPixelSize(std::max(1, qRound(c.font.pixelSize() * scale)));
            c.widget->setFont(f);
        }
    }
}
