// A window written with the toolkit alone, started and timed as the program
// is: the application object and look, then the window, ended after its
// first paint.
#pragma once

#include "bench/first_paint_exit.h"
#include "bench/proc_stats.h"
#include "platform/look.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace lansun::bench {

// `build` makes the window. LANSUN_BENCH_STAY keeps it open, to look at it.
template <class Build> int runToolkitPeer(int argc, char** argv, Build build)
{
    const std::int64_t mainStart = monotonicNs();
    markPhase(nullptr);
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::applyDesktopLook(app);
        markPhase("app");
        const std::unique_ptr<QWidget> window = build();
        window->show();
        markPhase("load");
        if (!qEnvironmentVariableIsSet("LANSUN_BENCH_STAY"))
            new FirstPaintExit(window.get(), mainStart);
        QApplication::exec();
    }
    reportExit();
    return 0;
}

} // namespace lansun::bench
