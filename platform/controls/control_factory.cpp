#include "platform/controls/control.h"

#include "platform/creatable.h"

#include <QWidget>

namespace lansun::platform {

QWidget* createControl(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    if (!isCreatable(unit))
        return nullptr;
    QWidget* w = nullptr;
    switch (unit.TypeId) {
    case UnitTypeId::Button: w = createButton(unit, parent, std::move(sink)); break;
    case UnitTypeId::Label: w = createLabel(unit, parent, std::move(sink)); break;
    case UnitTypeId::CheckBox: w = createCheckBox(unit, parent, std::move(sink)); break;
    case UnitTypeId::PicBox: w = createPicBox(unit, parent, std::move(sink)); break;
    case UnitTypeId::EditBox: w = createEditBox(unit, parent, std::move(sink)); break;
    case UnitTypeId::ColorPicker: w = createColorPicker(unit, parent, std::move(sink)); break;
    case UnitTypeId::SuperBar: w = createSuperBar(unit, parent, std::move(sink)); break;
    case UnitTypeId::Window: break; // not a control
    }
    if (!w)
        return nullptr;
    // Every kind but the bar covers its whole rectangle, so the window never
    // paints under it; the bar lets the window's background show through.
    if (unit.TypeId != UnitTypeId::SuperBar)
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    return w;
}

} // namespace lansun::platform
