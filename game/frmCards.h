#pragma once
#include "game/Types.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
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
// never shown. Faces are rendered at the size and pixel ratio the cells show them at, all
// 52 of a size together, in parallel and off the GUI thread. Until the faces of a new size
// are ready, a cell paints the nearest ready faces scaled; when they are, every cell that
// painted a stand-in is repainted. While the window is being resized the render waits for
// the size to settle, so that it neither competes with the painting of each step nor draws
// faces for a size gone a frame later; a render that a newer size overtakes is dropped.
class frmCards : public QWidget {
    Q_OBJECT
public:
    static frmCards* instance();   // loads the window on first use
    static bool isLoaded();
    ~frmCards() override;

    CardImage* imgCard(Integer card) const { return m_imgCard[card]; }

    struct Face {
        const QImage* image = nullptr;  // null only for a size with nothing to show
        bool crisp = false;             // rendered for the size asked; else a stand-in to scale
    };
    // What a cell of logical `size` at pixel ratio `dpr` on the colour `table` paints for
    // `card`: an opaque picture, the table's colour in the card's rounded corners. A stand-in
    // starts the render of the faces for that size, and `requester` is repainted when they are
    // ready. With no faces of any size yet (the first deal) they are rendered before returning.
    Face face(Integer card, QSize size, qreal dpr, QColor table, QWidget* requester = nullptr);

    bool hasFaces(QSize size, qreal dpr) const;   // all 52 ready for that size
    // A render waits for the size to settle or runs.
    bool isRendering() const { return m_job != nullptr || m_settle.isActive(); }
    bool renderRunning() const { return m_job != nullptr; }
    // Renders the faces asked for last, now, and takes them in (tests, benchmarks).
    void finishRendering();
    // Tests: while held, the workers draw no further face, so a render stays running and its
    // faces are not ready until the hold is released. A render cancelled meanwhile still
    // stops at once, and the window going ends the hold.
    void holdRendering(bool hold);

    // How long a new size must stand before its faces are rendered.
    static constexpr int kSettleMs = 30;

private:
    frmCards();

    struct FaceSet;
    struct Job;
    struct Hold;
    // `helpWithin`: the GUI thread waits for this render and takes part in it.
    std::shared_ptr<Job> startJob(QSize size, qreal dpr, QColor table, bool helpWithin = false);
    void jobDone(const std::shared_ptr<Job>& job);
    void cancelJob();
    void want(QSize size, qreal dpr, QColor table);
    void stopRendering();
    const FaceSet* nearest(QSize size, qreal dpr) const;

    std::array<CardImage*, kSlots> m_imgCard{};
    std::vector<std::shared_ptr<const FaceSet>> m_sets;  // ready sizes, most recent first
    std::shared_ptr<Job> m_job;                          // the render in flight
    QTimer m_settle;                                     // runs while a size waits to settle
    struct Wanted {
        QSize size;
        qreal dpr = 1;
        QColor table;
    } m_wanted;                                          // the size that waits
    std::vector<QPointer<QWidget>> m_waiting;            // cells that painted a stand-in
    const std::unique_ptr<Hold> m_hold;
    QThreadPool m_pool;
    static QPointer<frmCards> s_instance;
};
