// What every control kind does with its record's common fields.
#pragma once

#include "platform/controls/control.h"
#include "windows/model.h"

#include <QAbstractButton>
#include <QWidget>

namespace lansun::platform {

// The record's property set when the record is of that kind; null for any
// other record, of which a creator makes nothing.
template <class P> const P* propsOfKind(const UnitRecord& unit, UnitTypeId kind)
{
    return unit.TypeId == kind ? unit.propsIf<P>() : nullptr;
}

// Named after the unit, at its outer rectangle, hidden until the window shows
// it, disabled by the flag.
inline void placeUnit(QWidget& widget, const UnitRecord& unit)
{
    widget.setObjectName(QString::fromStdString(unit.Name));
    widget.setGeometry(unit.Left, unit.Top, unit.Width, unit.Height);
    widget.setEnabled(!unit.disabled());
    widget.hide();
    // Every kind but the bar covers its whole rectangle, so the window never
    // paints under it; the bar lets the window's background show through.
    widget.setAttribute(Qt::WA_OpaquePaintEvent, unit.TypeId != UnitTypeId::SuperBar);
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
