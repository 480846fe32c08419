#include "windows/model.h"

namespace lansun {

namespace {
struct KindInfo {
    UnitTypeId id;
    const char* typeName;
    const char* englishName;
    bool canTakeFocus;
};

constexpr KindInfo kKinds[] = {
    {UnitTypeId::Window, "窗口", "window", false},
    {UnitTypeId::EditBox, "编辑框", "EditBox", true},
    {UnitTypeId::PicBox, "图片框", "PicBox", false},
    {UnitTypeId::Label, "标签", "Label", false},
    {UnitTypeId::Button, "按钮", "Button", true},
    {UnitTypeId::CheckBox, "选择框", "CheckBox", true},
    {UnitTypeId::ColorPicker, "颜色选择器", "ColorPicker", true},
    {UnitTypeId::SuperBar, "多功能条", "SuperBar", true},
};

const KindInfo* kindInfo(std::uint32_t id)
{
    for (const KindInfo& k : kKinds)
        if (static_cast<std::uint32_t>(k.id) == id)
            return &k;
    return nullptr;
}
} // namespace

bool isKnownKind(std::uint32_t typeId) { return kindInfo(typeId) != nullptr; }

bool kindCanTakeFocus(UnitTypeId kind)
{
    const KindInfo* k = kindInfo(static_cast<std::uint32_t>(kind));
    return k && k->canTakeFocus;
}

const char* kindTypeName(UnitTypeId kind)
{
    const KindInfo* k = kindInfo(static_cast<std::uint32_t>(kind));
    return k ? k->typeName : "";
}

const char* kindEnglishName(UnitTypeId kind)
{
    const KindInfo* k = kindInfo(static_cast<std::uint32_t>(kind));
    return k ? k->englishName : "";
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
