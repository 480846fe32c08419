// What every control of this group does with its record's common fields.
#pragma once

#include "windows/model.h"

#include <QWidget>

namespace lansun::platform {

// Outer rectangle, hidden until the window shows it, disabled by the flag.
inline void placeUnit(QWidget& widget, const UnitRecord& unit)
{
    widget.setGeometry(unit.Left, unit.Top, unit.Width, unit.Height);
    widget.setEnabled(!unit.disabled());
    widget.hide();
}

} // namespace lansun::platform
