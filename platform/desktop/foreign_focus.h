// Another application may take the keyboard focus from the program at any
// moment: a click on one of its windows, a window switch. The toolkit tells
// of it only after a pause, and not at all when the focus comes back within
// it (as when that click closes the other application). This tells at once.
#pragma once

#include <functional>

class QObject;

namespace lansun::platform::desktop {

// Calls `taken`, from the event loop, each time the keyboard focus leaves the
// program for a window of another X client, while `owner` lives. Nothing is
// watched without an X connection.
void watchForeignFocus(QObject* owner, std::function<void()> taken);

} // namespace lansun::platform::desktop
