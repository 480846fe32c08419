/*
 * Builds the TOML text of a one-window form from a list of controls. The window id comes first,
 * then the window's own record, the controls in list order and an end block with the record count.
 * Names and extra lines go into the text exactly as given, so a caller must supply valid TOML
 * where the form is meant to be read.
 */
#include "small_form.h"

#include <cstdio>

namespace lansun::test {

namespace {
constexpr UnitId kWindowRecord = 0x06010071;

std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

std::string entry(std::uint32_t kind, UnitId id, const std::string& name, int left, int top, int width, int height,
                  std::uint32_t flags, const std::string& extra)
{
    // `extra` comes last because it may open a property table, and any plain field written after
    // that would belong to the table.
    return "[[Units]]\nTypeId = " + hex(kind) + "\nUnitId = " + hex(id) + "\nName = \"" + name +
           "\"\nLeft = " + std::to_string(left) + "\nTop = " + std::to_string(top) +
           "\nWidth = " + std::to_string(width) + "\nHeight = " + std::to_string(height) +
           "\nContainer = 0\nFlags = " + std::to_string(flags) + "\nTabOrder = 0\n" + extra + "\n\n";
}
} // namespace

// Adding 0x10000000 turns the window record's kind of id into a control's: index 1 gives
// 0x16010072.
UnitId smallUnitId(int index) { return kWindowRecord + static_cast<UnitId>(index) + 0x10000000; }

std::string smallForm(const std::vector<SmallUnit>& controls, const std::string& windowExtra)
{
    std::string text = "WindowId = " + hex(kSmallWindow) + "\n\n";
    text += entry(static_cast<std::uint32_t>(UnitTypeId::Window), kWindowRecord, "", 0, 0, 240, 160, FlagVisible,
                  windowExtra);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const SmallUnit& u = controls[i];
        text += entry(static_cast<std::uint32_t>(u.kind), smallUnitId(static_cast<int>(i) + 1), u.name, u.left, u.top,
                      u.width, u.height, u.flags, u.extra);
    }
    // The count includes the window's record, hence the 1 added to the controls.
    return text + "[End]\nUnitCount = " + std::to_string(controls.size() + 1) + "\n";
}

} // namespace lansun::test
