// What every control of this group does with its record's common fields.
#pragma once

#include "platform/controls/control.h"
#include "windows/model.h"

#include <QAbstractButton>
#include <QWidget>

namespace lansun::platform {

// Outer rectangle, hidden until the window shows it, disabled by the flag.
inline void placeUnit(QWidget& widget, const UnitRecord& unit)
{
    widget.setGeometry(unit.Left, unit.Top, unit.Width, unit.Height);
    widget.setEnabled(!unit.disabled());
    widget.hide();
}

// Event 0 on every click by the user; `clicked` comes after a check box's
// state has changed, and never from code that sets the state.
inline void raiseOnClick(QAbstractButton& button, EventSink sink)
{
    QObject::connect(&button, &QAbstractButton::clicked, &button, [sink = std::move(sink)] {
        if (sink)
            sink(0);
    });
}

} // namespace lansun::platform
