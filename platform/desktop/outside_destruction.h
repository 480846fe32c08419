// Another client may destroy one of the program's X windows (XDestroyWindow
// on its id). The platform hears of it here and treats it as that window's
// destruction.
#pragma once

#include <functional>

class QWidget;

namespace lansun::platform::desktop {

// Calls `destroyed` once when another client destroys the X window that
// `window` has at that moment. The toolkit's later requests on the dead
// window (unmapping, destroying it again) fail harmlessly; their errors are
// not reported. Nothing is watched without an X connection.
void watchOutsideDestruction(QWidget* window, std::function<void()> destroyed);

} // namespace lansun::platform::desktop
