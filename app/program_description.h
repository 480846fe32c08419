// The program header through which the platform finds the program's data.
#pragma once

#include "platform/runtime.h"

namespace lansun::app {

const platform::ProgramDescription& programDescription();

} // namespace lansun::app
