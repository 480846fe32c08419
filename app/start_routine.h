// The program's start routine and its two companions.
#pragma once

namespace lansun::app {

int StartRoutine();
void InitGlobals();     // the program has no global variables
void CleanupRoutine();  // and nothing to clean up

} // namespace lansun::app
