// Another client (a task bar, a pager, a script) asks for a window to be
// activated with a client message to the root window, which only the window
// manager acts on. Where the window is active already nothing reaches the
// window itself, so the platform listens for the requests too.
#pragma once

#include <functional>

namespace lansun::platform::desktop {

// From now on, calls `onRequest` with the X window that each activation
// request names. Does nothing on another platform; installed once.
void watchActivationRequests(std::function<void(unsigned long window)> onRequest);

} // namespace lansun::platform::desktop
