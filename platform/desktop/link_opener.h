// Hands a link to the desktop's handler for its scheme.
#pragma once

#include <functional>
#include <string>

namespace lansun::platform::desktop {

// Starts `xdg-open <link>` from an argument vector (never through a shell),
// detached: the program neither waits for it nor leaves a zombie behind.
// A failure changes nothing and shows nothing.
void openLink(const std::string& link);

// Tests record the links here instead of starting a browser.
void setLinkOpenerForTesting(std::function<void(const std::string&)> opener);

} // namespace lansun::platform::desktop
