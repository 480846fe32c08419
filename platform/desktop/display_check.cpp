#include "platform/desktop/display_check.h"

#include <xcb/xcb.h>

namespace lansun::platform::desktop {

std::optional<std::string> displayProblem(const std::string& platform, const EnvironmentLookup& env)
{
    // "xcb" or "xcb:options"; a list with fallbacks is the toolkit's to try.
    if (platform.substr(0, platform.find(':')) != "xcb")
        return std::nullopt;
    const char* display = env("DISPLAY");
    const std::string hint = "; set DISPLAY to a running X server, or choose a platform with QT_QPA_PLATFORM";
    if (!display || !*display)
        return "lansun: no X display to run on: DISPLAY is not set" + hint;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    if (failed)
        return "lansun: cannot open the X display \"" + std::string(display) + "\"" + hint;
    return std::nullopt;
}

} // namespace lansun::platform::desktop
