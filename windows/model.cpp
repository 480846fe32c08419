/*
 * Answers lookups on window definitions: which kinds are known and can take focus, and which
 * window, unit or handler belongs to an id. The searches are linear and the first match wins.
 * Returned pointers lead into the definition's own vectors, so they hold only while those vectors
 * are unchanged.
 */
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
// The index of the entry with that id, or -1; an invalid id finds nothing.
template <class T> int indexById(const std::vector<T>& list, std::uint32_t T::*field, std::uint32_t id)
{
    // Records start with id 0, so without this check a search for 0 could match an entry whose id
    // was never set.
    if (!isValidId(id))
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].*field == id)
            return static_cast<int>(i);
    return -1;
}

template <class T> const T* at(const std::vector<T>& list, int index)
{
    // Only negative indexes are caught; any other must come from a search of the same list.
    return index < 0 ? nullptr : &list[static_cast<std::size_t>(index)];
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
    return indexById(Units, &UnitRecord::UnitId, id);
}

const UnitRecord* WindowDefinition::unitById(lansun::UnitId id) const { return at(Units, indexOfUnit(id)); }

int DefinitionSet::indexOfWindow(lansun::WindowId id) const
{
    return indexById(Windows, &WindowDefinition::WindowId, id);
}

const WindowDefinition* DefinitionSet::findWindow(lansun::WindowId id) const { return at(Windows, indexOfWindow(id)); }

Handler DefinitionSet::findHandler(lansun::WindowId window, lansun::UnitId unit, std::int32_t eventNumber) const
{
    const WindowDefinition* w = findWindow(window);
    const UnitRecord* u = w ? w->unitById(unit) : nullptr;
    if (!u)
        return nullptr;
    // The first binding with the number decides, even when its handler is null.
    for (const EventBinding& b : u->Events)
        if (b.EventNumber == eventNumber)
            return b.Handler;
    return nullptr;
}

} // namespace lansun
