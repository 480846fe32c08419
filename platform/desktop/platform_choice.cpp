/*
 * Picks the toolkit platform and builds an argument array naming it, whose pointers lead into the
 * object's own strings and the caller's argv, so both must stay alive.
 */
#include "platform/desktop/platform_choice.h"

namespace lansun::platform::desktop {

std::string choosePlatform(const EnvironmentLookup& env)
{
    // Empty counts as not set, as the toolkit itself reads it.
    const char* chosen = env("QT_QPA_PLATFORM");
    if (chosen && *chosen)
        return chosen;
    return "xcb";
}

PlatformArguments::PlatformArguments(int argc, char** argv, std::string platform)
    : platform_(std::move(platform))
{
    const int program = argc > 0 ? 1 : 0;
    pointers_.assign(argv, argv + program);
    pointers_.push_back(flag_.data());
    pointers_.push_back(platform_.data());
    pointers_.insert(pointers_.end(), argv + program, argv + argc);
    count_ = static_cast<int>(pointers_.size());
    // The closing null follows the count, so argc() leaves it out.
    pointers_.push_back(nullptr);
}

} // namespace lansun::platform::desktop
