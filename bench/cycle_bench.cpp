// Memory over many openings of the secondary windows: each is loaded
// modally, as its button does, painted, and closed from inside the nested
// loop; the resident size after the first cycle is held against the one
// after the last.
//
//   lansun_cycle_bench [CYCLES]
#include "app/program_description.h"
#include "bench/proc_stats.h"
#include "platform/live_window.h"
#include "platform/look.h"
#include "platform/runtime.h"
#include "windows/ids.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace lansun;

constexpr WindowId kNotice = ids::kNoticeWindow;
constexpr WindowId kService = ids::kServiceWindow;

// Counts the paints a window gets, so that a cycle is known to have drawn it.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One opening: the load returns once the window has been destroyed. The
// window is closed whatever is found, so that a fault cannot hang the run.
void cycle(WindowId id)
{
    const char* fault = "the window was not loaded";
    QTimer::singleShot(0, [id, &fault] {
        platform::LiveWindow* w = platform::runtime().loadedWindow(id);
        if (!w)
            return;
        // Its first paint comes with the expose; then one repaint on top.
        PaintCounter counter;
        w->installEventFilter(&counter);
        const std::int64_t deadline = bench::monotonicNs() + 2'000'000'000;
        while (counter.paints == 0 && bench::monotonicNs() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const int exposed = counter.paints;
        w->repaint();
        w->removeEventFilter(&counter);
        fault = exposed == 0 ? "the window was never painted"
                : counter.paints != exposed + 1 ? "repaint() did not paint"
                                                 : nullptr;
        w->close();
    });
    if (!platform::loadWindow(id, nullptr, true))
        fault = "the load failed";
    else if (platform::runtime().loadedWindow(id))
        fault = "the window outlived its close";
    if (fault) {
        std::fprintf(stderr, "window %08x: %s\n", id, fault);
        std::exit(2);
    }
    QApplication::processEvents();
}

struct Reading {
    long rssKb;
    long heapBytes;
};

Reading read()
{
    return {bench::readMemory().rssKb, bench::heapInUseBytes()};
}

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::applyDesktopLook(app);
    platform::InitializeRuntime(app::programDescription());
    platform::LoadStartWindow(ids::kStartWindow);
    QApplication::processEvents();

    std::printf("%d cycles each, platform %s\n", cycles, qPrintable(QApplication::platformName()));
    for (const auto& [name, id] : {std::pair{"notice", kNotice}, std::pair{"service", kService}}) {
        cycle(id);
        const Reading first = read();
        // A reading a tenth of the way, to tell a steady climb from a step.
        const int tenth = std::max(2, cycles / 10);
        Reading atTenth{};
        for (int i = 1; i < cycles; ++i) {
            cycle(id);
            if (i + 1 == tenth)
                atTenth = read();
        }
        const Reading last = read();
        const double growthMiB = (last.rssKb - first.rssKb) / 1024.0;
        std::printf("  %-8s RSS after 1: %7.2f MiB, after %d: %7.2f MiB, after %d: %7.2f MiB  (growth %+.3f MiB); "
                    "heap in use %+.1f KiB\n",
                    name, first.rssKb / 1024.0, tenth, atTenth.rssKb / 1024.0, cycles, last.rssKb / 1024.0, growthMiB,
                    (last.heapBytes - first.heapBytes) / 1024.0);
        std::printf("RESULT %s_growth_mib %.3f\n", name, growthMiB);
        std::printf("RESULT %s_heap_growth_kib %.1f\n", name, (last.heapBytes - first.heapBytes) / 1024.0);
    }
    platform::resetRuntimeForTesting();
    return 0;
}
