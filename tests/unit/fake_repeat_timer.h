// The bar's repeat timer, ticked by hand: each tick is one timeout of
// whichever interval runs.
#pragma once

#include "platform/controls/super_bar_state.h"

#include <functional>

namespace lansun::test {

struct FakeRepeatTimer : bar::RepeatTimer {
    std::function<void()> onTimeout;
    int interval = 0;
    bool running = false;
    void start(int ms) override
    {
        interval = ms;
        running = true;
    }
    void stop() override { running = false; }
    // False, and nothing happens, when the timer is stopped.
    bool tick()
    {
        if (!running)
            return false;
        onTimeout();
        return true;
    }
};

} // namespace lansun::test
