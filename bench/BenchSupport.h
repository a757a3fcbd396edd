#pragma once
// Small helpers shared by the benchmarks: the offscreen default, a steady clock, and a
// summary of individually timed samples (QBENCHMARK only reports per-iteration averages).
#include <QDebug>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace bench {

// Benchmarks run by hand; default to the offscreen platform unless told otherwise.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

using Clock = std::chrono::steady_clock;

inline double nsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

struct Summary {
    double median = 0, p10 = 0, p90 = 0, p99 = 0, min = 0, max = 0, mean = 0;
    std::size_t n = 0;
};

inline double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double rank = p * double(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(rank));
    const auto hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - double(lo));
}

inline Summary summarise(std::vector<double> v)
{
    Summary s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.n = v.size();
    s.median = percentile(v, 0.5);
    s.p10 = percentile(v, 0.1);
    s.p90 = percentile(v, 0.9);
    s.p99 = percentile(v, 0.99);
    s.min = v.front();
    s.max = v.back();
    double sum = 0;
    for (double x : v)
        sum += x;
    s.mean = sum / double(v.size());
    return s;
}

// Prints one line: median first, then the spread, in `unit` ("ns", "us" or "ms").
inline Summary report(const char* name, const std::vector<double>& ns, const char* unit = "us")
{
    const double div = qstrcmp(unit, "ms") == 0 ? 1e6 : qstrcmp(unit, "us") == 0 ? 1e3 : 1.0;
    const Summary s = summarise(ns);
    qInfo().noquote() << QString::asprintf(
        "%-34s median %9.3f %s  (mean %.3f, p10 %.3f, p90 %.3f, p99 %.3f, min %.3f, max %.3f; n=%zu)",
        name, s.median / div, unit, s.mean / div, s.p10 / div, s.p90 / div, s.p99 / div, s.min / div,
        s.max / div, s.n);
    return s;
}

// States whether a median meets its bar, without failing the run: timings on a loaded
// machine are noisy, and the figures are read by a person.
inline void bar(const char* what, double medianNs, double limitNs)
{
    qInfo().noquote() << QString::asprintf("BAR %-31s %s (median %.3f us, bar %.3f us)", what,
                                           medianNs < limitNs ? "met   " : "MISSED", medianNs / 1e3,
                                           limitNs / 1e3);
}

} // namespace bench
