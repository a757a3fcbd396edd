#include "game/frmCards.h"

#include "game/CardFace.h"

#include <QPainter>
#include <algorithm>

QPointer<frmCards> frmCards::s_instance;

CardImage::CardImage(Integer card, QObject* parent) : QObject(parent), m_card(card)
{
    setObjectName(QStringLiteral("imgCard_%1").arg(card));
}

frmCards::frmCards()
{
    setObjectName(QStringLiteral("frmCards"));
    setAttribute(Qt::WA_DontShowOnScreen);
    for (Integer card = 0; card < kSlots; ++card)
        m_imgCard[card] = new CardImage(card, this);
}

frmCards* frmCards::instance()
{
    if (!s_instance)
        s_instance = new frmCards;
    return s_instance;
}

bool frmCards::isLoaded()
{
    return !s_instance.isNull();
}

const QPixmap& frmCards::face(Integer card, QSize size, qreal dpr)
{
    auto it = std::find_if(m_cache.begin(), m_cache.end(),
                           [&](const SizedFaces& s) { return s.size == size && s.dpr == dpr; });
    if (it == m_cache.end()) {
        // A window being dragged to a new size passes through many sizes; keep only a few.
        constexpr size_t kKeep = 3;
        if (m_cache.size() >= kKeep)
            m_cache.pop_back();
        m_cache.insert(m_cache.begin(), SizedFaces{size, dpr, {}});
        it = m_cache.begin();
    } else if (it != m_cache.begin()) {
        std::rotate(m_cache.begin(), it, it + 1);
        it = m_cache.begin();
    }
    QPixmap& pm = it->faces[card];
    if (pm.isNull() && !size.isEmpty()) {
        pm = QPixmap(size * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paintCardFace(p, QRectF(QPointF(0, 0), QSizeF(size)), card);
    }
    return pm;
}
