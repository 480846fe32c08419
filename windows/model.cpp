#include "windows/model.h"

namespace lansun {

namespace {
struct KindInfo {
    UnitTypeId id;
    bool canTakeFocus;
};

constexpr KindInfo kKinds[] = {
    {UnitTypeId::Window, false},  {UnitTypeId::EditBox, true},     {UnitTypeId::PicBox, false},
    {UnitTypeId::Label, false},   {UnitTypeId::Button, true},      {UnitTypeId::CheckBox, true},
    {UnitTypeId::ColorPicker, true}, {UnitTypeId::SuperBar, true},
};

const KindInfo* kindInfo(UnitTypeId id)
{
    for (const KindInfo& k : kKinds)
        if (k.id == id)
            return &k;
    return nullptr;
}
} // namespace

bool isKnownKind(UnitTypeId kind) { return kindInfo(kind) != nullptr; }

bool kindCanTakeFocus(UnitTypeId kind)
{
    const KindInfo* k = kindInfo(kind);
    return k && k->canTakeFocus;
}

int WindowDefinition::indexOfUnit(lansun::UnitId id) const
{
    if (id == 0)
        return Units.empty() ? -1 : 0;
    if (!isValidId(id))
        return -1;
    for (std::size_t i = 0; i < Units.size(); ++i)
        if (Units[i].UnitId == id)
            return static_cast<int>(i);
    return -1;
}

const UnitRecord* WindowDefinition::unitById(lansun::UnitId id) const
{
    const int i = indexOfUnit(id);
    return i < 0 ? nullptr : &Units[static_cast<std::size_t>(i)];
}

int DefinitionSet::indexOfWindow(lansun::WindowId id) const
{
    if (!isValidId(id))
        return -1;
    for (std::size_t i = 0; i < Windows.size(); ++i)
        if (Windows[i].WindowId == id)
            return static_cast<int>(i);
    return -1;
}

const WindowDefinition* DefinitionSet::findWindow(lansun::WindowId id) const
{
    const int i = indexOfWindow(id);
    return i < 0 ? nullptr : &Windows[static_cast<std::size_t>(i)];
}

Handler DefinitionSet::findHandler(lansun::WindowId window, lansun::UnitId unit, std::int32_t eventNumber) const
{
    const WindowDefinition* w = findWindow(window);
    const UnitRecord* u = w ? w->unitById(unit) : nullptr;
    if (!u)
        return nullptr;
    for (const EventBinding& b : u->Events)
        if (b.EventNumber == eventNumber)
            return b.Handler;
    return nullptr;
}

} // namespace lansun
