/*
 * Maps between entry numbers and pixels of the pop-up, moves the highlight for arrow keys and
 * keeps the pop-up on the screen. The functions hold no state; cell and entryAt must stay inverse
 * to each other, as drawing positions and hit testing share the same grid constants.
 */
#include "platform/controls/palette_geometry.h"

#include <algorithm>

namespace lansun::palette {

Box Layout::cell(int entry)
{
    // Entry 9 is in column 2 of row 1, so its cell starts at x = 4 + 2 * 18 = 40, y = 4 + 18 = 22.
    return {kGridLeft + (entry % kColumns) * kCellSize, kGridTop + (entry / kColumns) * kCellSize, kCellSize,
            kCellSize};
}

Box Layout::swatch(int entry)
{
    const Box c = cell(entry);
    const int inset = (kCellSize - kSwatchSize) / 2;
    return {c.x + inset, c.y + inset, kSwatchSize, kSwatchSize};
}

Box Layout::more()
{
    return {kGridLeft, kMoreTop, kGridWidth, kMoreHeight};
}

int entryAt(int x, int y)
{
    const Box grid{Layout::kGridLeft, Layout::kGridTop, Layout::kGridWidth, Layout::kGridHeight};
    if (grid.contains(x, y)) {
        // The divisions drop the remainder, so (45, 25) gives row 1, column 2, entry 9. The grid
        // has 35 places for 32 colours; without the check below, place 32 would be taken for
        // kMoreColours.
        const int entry = (y - grid.y) / kCellSize * kColumns + (x - grid.x) / kCellSize;
        return entry < kColourCount ? entry : kNoEntry;
    }
    return Layout::more().contains(x, y) ? kMoreColours : kNoEntry;
}

int navigate(int highlighted, Arrow arrow)
{
    if (highlighted < 0 || highlighted > kMoreColours)
        return kMoreColours;
    if (highlighted == kMoreColours) {
        switch (arrow) {
        case Arrow::Right:
        case Arrow::Down:
            return 0;
        case Arrow::Left:
        case Arrow::Up:
            return kColourCount - 1;
        }
    }
    // Moves run through the numbers, not the rows: Right from 6 goes on to 7 in the next row, and
    // Down from 25 gives 32, which becomes kMoreColours.
    int next = highlighted;
    switch (arrow) {
    case Arrow::Right:
        next = highlighted + 1;
        break;
    case Arrow::Left:
        next = highlighted - 1;
        break;
    case Arrow::Down:
        next = highlighted + kColumns;
        break;
    case Arrow::Up:
        next = highlighted - kColumns;
        break;
    }
    // Leaving the grid, or landing on an empty cell of the short last row.
    return next >= 0 && next < kColourCount ? next : kMoreColours;
}

Spot placeInside(Spot wanted, int width, int height, Box screen)
{
    Spot at = wanted;
    // Right and bottom are corrected first, left and top last, so a pop-up larger than the screen
    // keeps its top-left corner visible: width 130 wanted at 10 on a screen 0 to 100 wide moves to
    // -30, then to 0.
    at.x -= std::max(0, at.x + width - (screen.x + screen.width));
    at.y -= std::max(0, at.y + height - (screen.y + screen.height));
    at.x += std::max(0, screen.x - at.x);
    at.y += std::max(0, screen.y - at.y);
    return at;
}

} // namespace lansun::palette
