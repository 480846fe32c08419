// Whether the chosen platform's display can be reached, checked before the
// toolkit starts: it would abort with a message about reinstalling.
#pragma once

#include "platform/desktop/platform_choice.h"

#include <optional>
#include <string>

struct xcb_connection_t;

namespace lansun::platform::desktop {

// Opens the X display when `platform` is X; other platforms are left to the
// toolkit. Close the probe once the toolkit has connected: an X server
// without other clients resets when its last client leaves, and the
// toolkit's connection could meet that reset.
class DisplayProbe {
public:
    DisplayProbe(const std::string& platform, const EnvironmentLookup& env);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    void close();

    // One line for standard error when the display cannot be opened.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    xcb_connection_t* connection_ = nullptr;
    std::optional<std::string> problem_;
};

} // namespace lansun::platform::desktop
