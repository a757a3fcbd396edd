#pragma once
#include "game/Types.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <array>
#include <vector>

// One card's face picture. It is a handle: the face is drawn at the size a cell shows it.
class CardImage : public QObject {
    Q_OBJECT
public:
    CardImage(Integer card, QObject* parent);
    Integer card() const { return m_card; }

private:
    Integer m_card;
};

// The hidden window that holds the 52 face pictures, loaded by the first read of one and
// never shown. Faces are rendered on demand at the size and pixel ratio they are shown at,
// and cached per size, so a resize renders each face once and painting never renders.
class frmCards : public QWidget {
    Q_OBJECT
public:
    static frmCards* instance();   // loads the window on first use
    static bool isLoaded();

    CardImage* imgCard(Integer card) const { return m_imgCard[card]; }

    // The face of `card` rendered for a cell of logical size `size` at pixel ratio `dpr`.
    const QPixmap& face(Integer card, QSize size, qreal dpr);

private:
    frmCards();

    struct SizedFaces {
        QSize size;
        qreal dpr = 0;
        std::array<QPixmap, kSlots> faces;
    };

    std::array<CardImage*, kSlots> m_imgCard{};
    std::vector<SizedFaces> m_cache;  // most recent size first, a few kept
    static QPointer<frmCards> s_instance;
};
