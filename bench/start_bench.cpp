// The program's start, as app/start_routine.cpp runs it, ended once
// StartWindow has been painted for the first time.
#include "app/program_description.h"
#include "app/start_routine.h"
#include "bench/first_paint_exit.h"
#include "bench/proc_stats.h"
#include "platform/live_window.h"
#include "platform/runtime.h"
#include "windows/ids.h"

#include <QEvent>
#include <QWidget>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

std::int64_t g_mainStart = 0;

// With LANSUN_BENCH_PAINT_DETAIL set: how long each control (by its unit's
// name, its inner parts counted with it) and the window itself took over
// their own paint events, printed as the run ends. Each widget handles the
// event inside the filter, which then swallows it.
class PaintDetail : public QObject {
public:
    explicit PaintDetail(lansun::platform::LiveWindow* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    ~PaintDetail() override
    {
        for (const auto& [name, ns] : totals_)
            std::printf("paint_detail %s %.3f ms\n", name.c_str(), static_cast<double>(ns) / 1e6);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || inside_)
            return false;
        inside_ = true;
        const std::int64_t t0 = lansun::bench::monotonicNs();
        watched->event(e);
        totals_[nameOf(static_cast<QWidget*>(watched))] += lansun::bench::monotonicNs() - t0;
        inside_ = false;
        return true;
    }

private:
    // The unit's name for a control and the parts inside it; the class for the window.
    std::string nameOf(const QWidget* w) const
    {
        const int i = window_->indexOfControl(w);
        if (i <= 0)
            return w->metaObject()->className();
        return window_->definition().Units[static_cast<std::size_t>(i)].Name;
    }

    lansun::platform::LiveWindow* window_;
    std::map<std::string, std::int64_t> totals_;
    bool inside_ = false;
};

// The steps of the program's start routine, with the paint watch put on
// the start window before the message loop runs.
int BenchStartRoutine()
{
    using namespace lansun;
    bench::markPhase("app");
    platform::InitializeRuntime(app::programDescription());
    bench::markPhase("init");
    std::fesetenv(FE_DFL_ENV);
    app::InitGlobals();
    platform::RegisterCleanupRoutine(&app::CleanupRoutine);
    platform::LoadStartWindow(ids::kStartWindow);
    bench::markPhase("load");
    platform::LiveWindow* window = platform::runtime().loadedWindow(ids::kStartWindow);
    PaintDetail* detail = std::getenv("LANSUN_BENCH_PAINT_DETAIL") ? new PaintDetail(window) : nullptr;
    new bench::FirstPaintExit(window, g_mainStart);
    platform::RunMessageLoop();
    delete detail;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    g_mainStart = lansun::bench::monotonicNs();
    lansun::bench::markPhase(nullptr);
    const int code = lansun::platform::RunApplication(argc, argv, &BenchStartRoutine);
    lansun::bench::reportExit();
    return code;
}
