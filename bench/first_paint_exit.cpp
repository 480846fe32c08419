#include "bench/first_paint_exit.h"

#include "bench/proc_stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace lansun::bench {

namespace {

std::int64_t g_lastMark = 0;

void copyFile(const char* from, const char* to)
{
    std::FILE* in = std::fopen(from, "r");
    std::FILE* out = in ? std::fopen(to, "w") : nullptr;
    char buf[4096];
    for (std::size_t n; out && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        std::fwrite(buf, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

// LANSUN_BENCH_PAINT_SIZE=WxH counts only a paint at that client size: the
// first paint at the final size, where a window is resized once mapped.
bool paintCounts(const QSize& size)
{
    static const QSize wanted = [] {
        const QStringList parts = QString::fromLocal8Bit(qgetenv("LANSUN_BENCH_PAINT_SIZE")).split(QLatin1Char('x'));
        return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
    }();
    return !wanted.isValid() || size == wanted;
}

} // namespace

FirstPaintExit::FirstPaintExit(QWidget* window, std::int64_t mainStartNs) : QObject(window), mainStartNs_(mainStartNs)
{
    window->installEventFilter(this);
    // A window that never paints would hang the series; give up loudly.
    QTimer::singleShot(20000, this, [] {
        std::fprintf(stderr, "no first paint within 20 s\n");
        std::_Exit(3);
    });
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !seen_ && paintCounts(static_cast<QWidget*>(watched)->size())) {
        seen_ = true;
        markPhase("until_paint");
        // Queued: runs once the whole window, children included, has been
        // painted and flushed in this round.
        QMetaObject::invokeMethod(this, &FirstPaintExit::report, Qt::QueuedConnection);
    }
    return false;
}

void FirstPaintExit::report()
{
    const std::int64_t launch = sinceLaunchNs();
    const std::int64_t inMain = monotonicNs() - mainStartNs_;
    markPhase("paint");
    const Memory m = readMemory();
    // For finding where the memory went: the mappings as they stand now.
    if (const char* path = std::getenv("LANSUN_BENCH_SMAPS"))
        copyFile("/proc/self/smaps", path);
    std::printf("first_paint_ns=%lld main_to_paint_ns=%lld paint_rss_kb=%ld paint_hwm_kb=%ld\n",
                static_cast<long long>(launch), static_cast<long long>(inMain), m.rssKb, m.hwmKb);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void markPhase(const char* name)
{
    const std::int64_t now = monotonicNs();
    if (name && g_lastMark)
        std::printf("phase_%s_ns=%lld rss_after_%s_kb=%ld\n", name, static_cast<long long>(now - g_lastMark), name,
                    readMemory().rssKb);
    g_lastMark = now;
}

void reportExit()
{
    const Memory m = readMemory();
    std::printf("exit_rss_kb=%ld exit_hwm_kb=%ld\n", m.rssKb, m.hwmKb);
    std::fflush(stdout);
}

} // namespace lansun::bench
