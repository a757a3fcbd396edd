#include "game/frmCards.h"

#include "game/CardFace.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

QPointer<frmCards> frmCards::s_instance;

CardImage::CardImage(Integer card, QObject* parent) : QObject(parent), m_card(card)
{
    setObjectName(QStringLiteral("imgCard_%1").arg(card));
}

struct frmCards::FaceSet {
    QSize size;
    qreal dpr = 1;
    QRgb table = 0;
    std::array<QImage, kSlots> faces;

    bool is(QSize s, qreal r, QColor t) const { return size == s && dpr == r && table == t.rgba(); }
};

// Lets tests stop the workers between faces, to look at a render while it runs.
struct frmCards::Hold {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::condition_variable changed;

    // Returns at once when not held; else once released or `cancelled`.
    void pass(const std::atomic<bool>& cancelled)
    {
        if (!on.load(std::memory_order_acquire))
            return;
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !on.load() || cancelled.load(); });
    }

    void set(bool hold)
    {
        {
            std::lock_guard lock(mutex);
            on = hold;
        }
        changed.notify_all();
    }

    // Held workers look again at their render's `cancelled`, set before this call. Taking the
    // lock keeps a worker from missing the call between its look and its wait.
    void wake()
    {
        { std::lock_guard lock(mutex); }
        changed.notify_all();
    }
};

// The render of one size: the workers and, when it must wait, the GUI thread take cards one
// at a time until all 52 are done or a newer size cancels it.
struct frmCards::Job {
    Job(QSize s, qreal r, QColor t) : stamps(s, r, t), set(std::make_shared<FaceSet>())
    {
        set->size = s;
        set->dpr = r;
        set->table = t.rgba();
    }

    // Renders cards until none is left; true for the call that finished the last one. A worker
    // passes `hold` before each card.
    bool work(Hold* hold = nullptr)
    {
        // The court cards take longest: start them first so no thread is left with one at the end.
        static constexpr std::array<Integer, kSlots> order = [] {
            std::array<Integer, kSlots> o{};
            int n = 0;
            for (int rank = 13; rank >= 1; --rank)
                for (int suit = 0; suit < 4; ++suit)
                    o[n++] = Integer(suit * 13 + rank - 1);
            return o;
        }();
        bool last = false;
        for (;;) {
            if (hold)
                hold->pass(cancelled);
            if (cancelled.load(std::memory_order_relaxed))
                break;
            const int i = next.fetch_add(1);
            if (i >= kSlots)
                break;
            set->faces[order[i]] = stamps.face(order[i]);
            if (done.fetch_add(1) + 1 == kSlots) {
                std::lock_guard lock(mutex);
                complete = true;
                finished.notify_all();
                last = true;
            }
        }
        return last;
    }

    void wait()
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return complete; });
    }

    const FaceStamps stamps;
    const std::shared_ptr<FaceSet> set;
    std::atomic<bool> cancelled{false};
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    bool complete = false;
};

frmCards::frmCards() : m_hold(std::make_unique<Hold>())
{
    setObjectName(QStringLiteral("frmCards"));
    setAttribute(Qt::WA_DontShowOnScreen);
    for (Integer card = 0; card < kSlots; ++card)
        m_imgCard[card] = new CardImage(card, this);
    // Leave a core to the GUI thread, which keeps painting while faces render.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    m_pool.setObjectName(QStringLiteral("faceRender"));
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { startJob(m_wanted.size, m_wanted.dpr, m_wanted.table); });
    // A window the program never deletes still stops its renders before the application goes.
    static const bool cleanupAdded = (qAddPostRoutine([] {
                                          if (s_instance)
                                              s_instance->stopRendering();
                                      }),
                                      true);
    Q_UNUSED(cleanupAdded);
}

frmCards::~frmCards()
{
    stopRendering();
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

void frmCards::stopRendering()
{
    m_settle.stop();
    cancelJob();
    m_hold->set(false);  // workers of a render already taken in may still wait on it
    m_pool.waitForDone();
}

void frmCards::holdRendering(bool hold)
{
    m_hold->set(hold);
}

bool frmCards::hasFaces(QSize size, qreal dpr) const
{
    return std::any_of(m_sets.begin(), m_sets.end(),
                       [&](const auto& s) { return s->size == size && s->dpr == dpr; });
}

const frmCards::FaceSet* frmCards::nearest(QSize size, qreal dpr) const
{
    const FaceSet* best = nullptr;
    qreal bestDistance = 0;
    for (const auto& s : m_sets) {
        const qreal d = std::abs(s->size.width() * s->dpr - size.width() * dpr)
            + std::abs(s->size.height() * s->dpr - size.height() * dpr);
        if (!best || d < bestDistance) {
            best = s.get();
            bestDistance = d;
        }
    }
    return best;
}

std::shared_ptr<frmCards::Job> frmCards::startJob(QSize size, qreal dpr, QColor table, bool helpWithin)
{
    cancelJob();
    auto job = std::make_shared<Job>(size, dpr, table);
    m_job = job;
    // Faces the size of the design's cells draw in about 2 ms on one thread, less than
    // waking the workers would cost; the GUI thread does them when it waits for them.
    const qreal pixels = size.width() * size.height() * dpr * dpr;
    if (helpWithin && pixels < 10000)
        return job;
    for (int i = 0; i < m_pool.maxThreadCount(); ++i) {
        m_pool.start([this, job] {
            if (job->work(m_hold.get()))
                QMetaObject::invokeMethod(this, [this, job] { jobDone(job); }, Qt::QueuedConnection);
        });
    }
    return job;
}

void frmCards::jobDone(const std::shared_ptr<Job>& job)
{
    if (job != m_job)
        return;  // overtaken by a newer size, or already taken in
    m_job.reset();
    const std::shared_ptr<const FaceSet> set = job->set;
    m_sets.erase(std::remove_if(m_sets.begin(), m_sets.end(),
                                [&](const auto& s) { return s->is(set->size, set->dpr, set->table); }),
                 m_sets.end());
    m_sets.insert(m_sets.begin(), set);
    // The faces shown now and the nearest stand-in for the next resize; older sizes go.
    constexpr std::size_t kKeep = 2;
    if (m_sets.size() > kKeep)
        m_sets.resize(kKeep);
    const auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const QPointer<QWidget>& w : waiting)
        if (w)
            w->update();
}

void frmCards::finishRendering()
{
    if (m_settle.isActive()) {
        m_settle.stop();
        startJob(m_wanted.size, m_wanted.dpr, m_wanted.table);
    }
    const std::shared_ptr<Job> job = m_job;
    if (!job)
        return;
    job->work();  // the GUI thread lends a hand rather than sit idle
    job->wait();
    jobDone(job);
}

void frmCards::cancelJob()
{
    if (!m_job)
        return;
    m_job->cancelled = true;  // overtaken: its faces are never shown
    if (m_hold->on)
        m_hold->wake();
    m_pool.clear();
    m_job.reset();
}

void frmCards::want(QSize size, qreal dpr, QColor table)
{
    if (m_job && m_job->set->is(size, dpr, table))
        return;
    if (m_settle.isActive() && m_wanted.size == size && m_wanted.dpr == dpr && m_wanted.table == table)
        return;
    // A newer size: the render of the last one goes, and this one waits to settle.
    cancelJob();
    m_wanted = {size, dpr, table};
    m_settle.start();
}

frmCards::Face frmCards::face(Integer card, QSize size, qreal dpr, QColor table, QWidget* requester)
{
    if (size.isEmpty() || card < 0 || card >= kSlots)
        return {};
    if (m_sets.empty() || !m_sets.front()->is(size, dpr, table)) {
        const auto it = std::find_if(m_sets.begin(), m_sets.end(), [&](const auto& s) { return s->is(size, dpr, table); });
        if (it != m_sets.end()) {
            std::rotate(m_sets.begin(), it, it + 1);
        } else if (m_sets.empty()) {
            // Nothing to stand in: the first deal shows crisp faces at once.
            m_settle.stop();
            startJob(size, dpr, table, true);
            finishRendering();
        } else {
            want(size, dpr, table);
            if (requester && std::find(m_waiting.begin(), m_waiting.end(), requester) == m_waiting.end())
                m_waiting.emplace_back(requester);
            return {&nearest(size, dpr)->faces[card], false};
        }
    }
    return {&m_sets.front()->faces[card], true};
}
