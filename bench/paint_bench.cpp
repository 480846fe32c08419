// The start window's own paint, timed on the real path: a fresh window's
// first paint (poster decoded and scaled there) against libjpeg's plain
// decode of the same bytes, and later full repaints against that first one.
//
//   lansun_paint_bench [ROUNDS]
//
// Each round loads a fresh StartWindow, so that its first paint decodes;
// the plain decode runs in the same round, so a drift in the machine
// touches both alike. Ratios are medians of the rounds' ratios.
#include "app/program_description.h"
#include "bench/plain_jpeg.h"
#include "bench/proc_stats.h"
#include "platform/live_window.h"
#include "platform/look.h"
#include "platform/runtime.h"
#include "windows/ids.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace lansun;

// Times the watched window's own handling of each paint event: the window
// handles the event inside the filter, which then swallows it. Its
// children are painted after it and are not counted.
class OwnPaintTimer : public QObject {
public:
    std::vector<double> ms;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || inside_)
            return false;
        inside_ = true;
        const std::int64_t t0 = bench::monotonicNs();
        watched->event(e);
        ms.push_back(static_cast<double>(bench::monotonicNs() - t0) / 1e6);
        inside_ = false;
        return true;
    }

private:
    bool inside_ = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

double sinceMs(std::int64_t t0) { return static_cast<double>(bench::monotonicNs() - t0) / 1e6; }

struct Round {
    double plainRgb = 0, plainBgra = 0;
    double ownFirst = 0, wholeFirst = 0;
    double ownRepaint = 0, wholeRepaint = 0;
    QSize clientSize;
};

Round runRound(const Picture& poster)
{
    Round r;
    std::vector<std::uint8_t> pixels;
    std::int64_t t = bench::monotonicNs();
    bench::plainJpegDecode(poster->data(), poster->size(), bench::PlainOutput::Rgb, pixels);
    r.plainRgb = sinceMs(t);
    pixels = {};
    t = bench::monotonicNs();
    bench::plainJpegDecode(poster->data(), poster->size(), bench::PlainOutput::Bgra, pixels);
    r.plainBgra = sinceMs(t);
    pixels = {};

    platform::LoadStartWindow(ids::kStartWindow);
    platform::LiveWindow* w = platform::runtime().loadedWindow(ids::kStartWindow);
    OwnPaintTimer timer;
    w->installEventFilter(&timer);
    // The first paint, before the window has been exposed: grab() paints it
    // and its controls into a pixmap through the same paint handlers.
    t = bench::monotonicNs();
    const QPixmap first = w->grab();
    r.wholeFirst = sinceMs(t);
    if (timer.ms.size() != 1) {
        std::fprintf(stderr, "expected one paint of the window in grab(), saw %zu\n", timer.ms.size());
        std::exit(2);
    }
    r.ownFirst = timer.ms.front();
    // To look at what was timed.
    if (const char* path = std::getenv("LANSUN_BENCH_GRAB"))
        first.save(QString::fromLocal8Bit(path));
    QApplication::processEvents(); // the expose and whatever else is due
    // Later full repaints, straight into the backing store.
    std::vector<double> own, whole;
    for (int i = 0; i < 5; ++i) {
        const std::size_t before = timer.ms.size();
        t = bench::monotonicNs();
        w->repaint();
        whole.push_back(sinceMs(t));
        if (timer.ms.size() != before + 1) {
            std::fprintf(stderr, "repaint() did not paint the window once\n");
            std::exit(2);
        }
        own.push_back(timer.ms.back());
    }
    r.ownRepaint = median(own);
    r.wholeRepaint = median(whole);
    r.clientSize = w->size();
    w->removeEventFilter(&timer);
    delete w;
    QApplication::processEvents();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::applyDesktopLook(app);
    platform::InitializeRuntime(app::programDescription());
    const WindowDefinition* def = platform::runtime().definitions->findWindow(ids::kStartWindow);
    const Picture poster = def ? def->windowProps().Picture : nullptr;
    if (!poster) {
        std::fprintf(stderr, "the start window has no poster\n");
        return 2;
    }

    runRound(poster); // fonts, style and caches warmed, not counted
    std::vector<Round> all;
    for (int i = 0; i < rounds; ++i)
        all.push_back(runRound(poster));

    auto col = [&](double Round::*m) {
        std::vector<double> v;
        for (const Round& r : all)
            v.push_back(r.*m);
        return v;
    };
    auto ratio = [&](double Round::*num, double Round::*den) {
        std::vector<double> v;
        for (const Round& r : all)
            v.push_back(r.*num / r.*den);
        return median(v);
    };
    const QSize client = all.front().clientSize;
    std::printf("%d rounds, platform %s, client area %d x %d\n", rounds, qPrintable(QApplication::platformName()),
                client.width(), client.height());
    std::printf("  libjpeg plain decode, R,G,B out      %7.3f ms\n", median(col(&Round::plainRgb)));
    std::printf("  libjpeg plain decode, B,G,R,A out    %7.3f ms\n", median(col(&Round::plainBgra)));
    std::printf("  first paint, window's own            %7.3f ms   (whole window with controls, grab: %7.3f ms)\n",
                median(col(&Round::ownFirst)), median(col(&Round::wholeFirst)));
    std::printf("  later full repaint, window's own     %7.3f ms   (whole window with controls, repaint: %7.3f ms)\n",
                median(col(&Round::ownRepaint)), median(col(&Round::wholeRepaint)));
    std::printf("  first paint / plain decode: %.3f (R,G,B), %.3f (B,G,R,A)\n",
                ratio(&Round::ownFirst, &Round::plainRgb), ratio(&Round::ownFirst, &Round::plainBgra));
    std::printf("  later repaint / first paint: %.3f (window's own), %.3f (whole window)\n",
                ratio(&Round::ownRepaint, &Round::ownFirst), ratio(&Round::wholeRepaint, &Round::wholeFirst));
    std::printf("RESULT plain_rgb_ms %.3f\n", median(col(&Round::plainRgb)));
    std::printf("RESULT plain_bgra_ms %.3f\n", median(col(&Round::plainBgra)));
    std::printf("RESULT first_paint_ms %.3f\n", median(col(&Round::ownFirst)));
    std::printf("RESULT repaint_ms %.3f\n", median(col(&Round::ownRepaint)));
    std::printf("RESULT first_ratio %.3f\n", ratio(&Round::ownFirst, &Round::plainRgb));
    std::printf("RESULT first_ratio_bgra %.3f\n", ratio(&Round::ownFirst, &Round::plainBgra));
    std::printf("RESULT repaint_ratio %.3f\n", ratio(&Round::ownRepaint, &Round::ownFirst));
    platform::resetRuntimeForTesting();
    return 0;
}
