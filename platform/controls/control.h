// What every control kind shares: how it is made from its record and how it
// reports its events. A kind never calls handlers itself; it hands the event
// number to its sink and the live window turns that into a dispatch.
#pragma once

#include "windows/model.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace lansun::platform {

// Receives (event number).
using EventSink = std::function<void(std::int32_t eventNumber)>;

// Builds the live control for a record, hidden, as a child of parent, at the
// record's rectangle. Returns nullptr for a unit that cannot be created.
// A kind's own creator returns nullptr for a record of another kind.
QWidget* createControl(const UnitRecord& unit, QWidget* parent, EventSink sink);

// One creator per kind, each in its own file.
QWidget* createButton(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createLabel(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createCheckBox(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createPicBox(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createEditBox(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createColorPicker(const UnitRecord& unit, QWidget* parent, EventSink sink);
QWidget* createSuperBar(const UnitRecord& unit, QWidget* parent, EventSink sink);

} // namespace lansun::platform
