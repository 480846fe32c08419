// Small one-window forms written for a test, for rules that the program's own
// forms do not show (touching controls, hidden and disabled tab stops, window
// events bound to a recorder).
#pragma once

#include "windows/model.h"

#include <string>
#include <vector>

namespace lansun::test {

struct SmallUnit {
    UnitTypeId kind;
    std::string name;
    int left, top, width, height;
    std::uint32_t flags = FlagVisible | FlagTabStop;
    std::string extra = {}; // further TOML lines of the entry: Events, then [Units.Properties]
};

inline constexpr WindowId kSmallWindow = 0x52010070;

// A form of a 240 x 160 window holding `controls` in list order. The
// window's own entry gets `windowExtra` (the same kind of lines) after its fields.
std::string smallForm(const std::vector<SmallUnit>& controls, const std::string& windowExtra = {});

// Id of the control at list index `index` (from 1) of a small form.
UnitId smallUnitId(int index);

} // namespace lansun::test
