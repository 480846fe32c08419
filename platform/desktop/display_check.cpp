/*
 * Opens a plain xcb connection to DISPLAY as a trial and holds it until close() or destruction; a
 * failure leaves its message in problem_.
 */
#include "platform/desktop/display_check.h"

#include <xcb/xcb.h>

namespace lansun::platform::desktop {

DisplayProbe::DisplayProbe(const std::string& platform, const EnvironmentLookup& env)
{
    // "xcb" or "xcb:options"; a list with fallbacks is the toolkit's to try.
    if (platform.substr(0, platform.find(':')) != "xcb")
        return;
    const char* display = env("DISPLAY");
    const std::string hint = "; set DISPLAY to a running X server, or choose a platform with QT_QPA_PLATFORM";
    if (!display || !*display) {
        problem_ = "lansun: no X display to run on: DISPLAY is not set" + hint;
        return;
    }
    // xcb_connect returns a non-null object even on failure, so close() must disconnect that one
    // too.
    connection_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection_))
        problem_ = "lansun: cannot open the X display \"" + std::string(display) + "\"" + hint;
}

DisplayProbe::~DisplayProbe() { close(); }

void DisplayProbe::close()
{
    if (connection_)
        xcb_disconnect(connection_);
    // Makes a repeated close, such as the destructor's, do nothing.
    connection_ = nullptr;
}

} // namespace lansun::platform::desktop
