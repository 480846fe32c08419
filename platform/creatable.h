// Whether the platform can create a unit from its record: a read record can
// still hold what this platform does not draw, and its load then fails.
#pragma once

#include "windows/model.h"

namespace lansun {

// False for a unit of an unknown kind or with a property set of a newer
// layout, and for settings the platform does not implement: a vertical bar,
// the colour picker's transparent entry, push-like or flat check boxes,
// multi-line edit boxes and label borders.
bool isCreatable(const UnitRecord& unit);

} // namespace lansun
