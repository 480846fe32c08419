// The program's start, as app/start_routine.cpp runs it, ended once
// StartWindow has been painted for the first time.
#include "app/program_description.h"
#include "app/start_routine.h"
#include "bench/first_paint_exit.h"
#include "bench/proc_stats.h"
#include "platform/live_window.h"
#include "platform/runtime.h"

#include <cfenv>

namespace {

std::int64_t g_mainStart = 0;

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
    platform::LoadStartWindow(app::kStartWindowId);
    bench::markPhase("load");
    new bench::FirstPaintExit(platform::runtime().loadedWindow(app::kStartWindowId), g_mainStart);
    platform::RunMessageLoop();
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
