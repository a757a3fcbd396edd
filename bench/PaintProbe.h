#pragma once
// Instruments painting for the window benchmarks: which widgets get Paint events and how
// many pixels they are asked to paint, and how long the update requests (the repaint of
// everything dirty, flush included) take.
#include "BenchSupport.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <map>
#include <string>

namespace bench {

// An application that times its update requests.
class TimingApp : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        const auto t0 = Clock::now();
        const bool done = QApplication::notify(receiver, event);
        updateNs += nsSince(t0);
        ++updateRequests;
        return done;
    }

    double updateNs = 0;
    long updateRequests = 0;
};

// Counts Paint events and their areas, by kind of widget, application-wide.
class PaintProbe : public QObject {
public:
    struct Tally {
        long events = 0;
        long long pixels = 0;
    };

    PaintProbe() { qApp->installEventFilter(this); }
    ~PaintProbe() override { qApp->removeEventFilter(this); }

    void reset() { m_tally.clear(); }
    const std::map<std::string, Tally>& tally() const { return m_tally; }

    Tally total() const
    {
        Tally t;
        for (const auto& [kind, v] : m_tally) {
            t.events += v.events;
            t.pixels += v.pixels;
        }
        return t;
    }

    // One line per kind of widget, figures divided by `per` (e.g. the number of moves).
    void print(const char* title, double per = 1.0) const
    {
        qInfo().noquote() << QString::asprintf("%s (per %s):", title, per == 1.0 ? "run" : "event");
        for (const auto& [kind, v] : m_tally)
            qInfo().noquote() << QString::asprintf("    %-22s %8.2f paint events  %10.1f px", kind.c_str(),
                                                   double(v.events) / per, double(v.pixels) / per);
        const Tally t = total();
        qInfo().noquote() << QString::asprintf("    %-22s %8.2f paint events  %10.1f px", "all", double(t.events) / per,
                                               double(t.pixels) / per);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            long long px = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                px += static_cast<long long>(r.width()) * r.height();
            Tally& t = m_tally[kindOf(watched)];
            ++t.events;
            t.pixels += px;
        }
        return false;
    }

private:
    static std::string kindOf(QObject* o)
    {
        const QString name = o->objectName();
        if (name == QLatin1String("table") || name == QLatin1String("dragOutline"))
            return name.toStdString();
        return o->metaObject()->className();
    }

    std::map<std::string, Tally> m_tally;
};

} // namespace bench
