// Whether the chosen platform's display can be reached, checked before the
// toolkit starts: it would abort with a message about reinstalling.
#pragma once

#include "platform/desktop/platform_choice.h"

#include <optional>
#include <string>

namespace lansun::platform::desktop {

// One line for standard error when `platform` is X and its display cannot
// be opened; nothing otherwise. Other platforms are left to the toolkit.
std::optional<std::string> displayProblem(const std::string& platform, const EnvironmentLookup& env);

} // namespace lansun::platform::desktop
