/*
 * Turns a unit record into the widget for its type. A record that passes isCreatable goes to the
 * one create function matching its TypeId, together with the parent and the moved sink. The result
 * is null for a refused record, a window or a TypeId the switch does not list.
 */
#include "platform/controls/control.h"

#include "platform/creatable.h"

#include <QWidget>

namespace lansun::platform {

QWidget* createControl(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    if (!isCreatable(unit))
        return nullptr;
    switch (unit.TypeId) {
    case UnitTypeId::Button: return createButton(unit, parent, std::move(sink));
    case UnitTypeId::Label: return createLabel(unit, parent, std::move(sink));
    case UnitTypeId::CheckBox: return createCheckBox(unit, parent, std::move(sink));
    case UnitTypeId::PicBox: return createPicBox(unit, parent, std::move(sink));
    case UnitTypeId::EditBox: return createEditBox(unit, parent, std::move(sink));
    case UnitTypeId::ColorPicker: return createColorPicker(unit, parent, std::move(sink));
    case UnitTypeId::SuperBar: return createSuperBar(unit, parent, std::move(sink));
    case UnitTypeId::Window: break; // not a control
    }
    return nullptr;
}

} // namespace lansun::platform
