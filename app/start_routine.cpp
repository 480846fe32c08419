#include "app/start_routine.h"

#include "app/program_description.h"
#include "platform/runtime.h"
#include "windows/ids.h"

#include <cfenv>

namespace lansun::app {

void InitGlobals() {}
void CleanupRoutine() {}

int StartRoutine()
{
    platform::InitializeRuntime(programDescription());
    // Every floating-point exception masked, round to nearest, from here on.
    std::fesetenv(FE_DFL_ENV);
    InitGlobals();
    platform::RegisterCleanupRoutine(&CleanupRoutine);
    platform::LoadStartWindow(ids::kStartWindow);
    platform::RunMessageLoop();
    return 0;
}

} // namespace lansun::app
