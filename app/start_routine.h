// The program's start routine and its two companions.
#pragma once

#include <cstdint>

namespace lansun::app {

inline constexpr std::uint32_t kStartWindowId = 0x52010001;

int StartRoutine();
void InitGlobals();     // the program has no global variables
void CleanupRoutine();  // and nothing to clean up

} // namespace lansun::app
