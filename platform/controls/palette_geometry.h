// The palette pop-up's layout, hit testing, arrow-key moves and placement on
// the screen, as plain functions. Entry numbers as in palette_colours.h.
#pragma once

#include "platform/controls/palette_colours.h"

namespace lansun::palette {

constexpr int kColumns = 7;
constexpr int kRows = 5;
constexpr int kCellSize = 18;
constexpr int kSwatchSize = 12; // outline included

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Box&) const = default;
};

// Pixel layout of the pop-up, from its top-left corner.
struct Layout {
    static constexpr int kEdge = 2;    // raised edge
    static constexpr int kPadding = 2; // between the edge and the grid
    static constexpr int kGridLeft = kEdge + kPadding;
    static constexpr int kGridTop = kEdge + kPadding;
    static constexpr int kGridWidth = kColumns * kCellSize;
    static constexpr int kGridHeight = kRows * kCellSize;
    static constexpr int kLineTop = kGridTop + kGridHeight + 2; // etched line, 2 px
    static constexpr int kMoreTop = kLineTop + 2 + 2;
    static constexpr int kMoreHeight = 22;
    static constexpr int kWidth = kGridLeft + kGridWidth + kPadding + kEdge;
    static constexpr int kHeight = kMoreTop + kMoreHeight + kPadding + kEdge;

    static Box cell(int entry);   // the 18 x 18 cell of a colour entry
    static Box swatch(int entry); // its 12 x 12 swatch, centred in the cell
    static Box more();            // the "其它颜色..." entry across the width
    static Box etchedLine() { return {kGridLeft, kLineTop, kGridWidth, 2}; }
};

// The entry under a point of the pop-up, or kNoEntry (edges, gaps and the
// empty cells after entry 31).
int entryAt(int x, int y);

enum class Arrow { Left, Right, Up, Down };

// The entry highlighted after an arrow key; from kNoEntry every arrow goes to
// kMoreColours.
int navigate(int highlighted, Arrow arrow);

// Top-left of a pop-up of width x height whose wanted top-left is (x, y),
// moved back inside the screen by how far it would pass each edge.
struct Spot {
    int x = 0;
    int y = 0;
    bool operator==(const Spot&) const = default;
};
Spot placeInside(Spot wanted, int width, int height, Box screen);

} // namespace lansun::palette
