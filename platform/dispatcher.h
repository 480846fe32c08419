// Delivers an event raised by a unit to the handler its binding names.
#pragma once

#include "windows/model.h"

#include <cstdint>

namespace lansun::platform {

// (window, unit or 0 for the window itself, event number), looked up in the
// set the window was built from. Dropped while any window is being created or
// the run ends.
void dispatchEvent(const DefinitionSet& definitions, WindowId window, UnitId unit, std::int32_t eventNumber);

struct EventSource {
    WindowId window = 0;
    UnitId unit = 0;
};
// The window and unit whose event is being handled now (zeros outside a handler).
EventSource currentEventSource();

} // namespace lansun::platform
