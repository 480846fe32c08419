// Keys that a control leaves to its window (Enter, Esc, arrows it does not use).
#pragma once

#include <QKeyEvent>

#include <algorithm>
#include <initializer_list>

namespace lansun::platform {

// Ignores the key when it is one of `keys`, so that it goes on to the window
// unhandled. True when it was.
inline bool leaveToWindow(QKeyEvent& event, std::initializer_list<int> keys)
{
    if (std::find(keys.begin(), keys.end(), event.key()) == keys.end())
        return false;
    event.ignore();
    return true;
}

} // namespace lansun::platform
