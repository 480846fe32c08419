// The colour picker's palette: its 32 named colours in reading order.
#pragma once

#include "windows/model.h"

#include <array>

namespace lansun::palette {

struct NamedColour {
    const char* name; // UTF-8, shown as the cell's tool-tip
    Colour value;     // 0x00BBGGRR
};

constexpr int kColourCount = 32;
extern const std::array<NamedColour, kColourCount> kColours;

// Entry numbers: 0..31 the colours, kMoreColours the "其它颜色..." entry,
// kNoEntry nothing.
constexpr int kMoreColours = kColourCount;
constexpr int kNoEntry = -1;

// The entry marked as chosen for a colour: its cell, or "其它颜色..." when the
// colour is none of the 32.
int chosenEntryFor(Colour colour);

} // namespace lansun::palette
