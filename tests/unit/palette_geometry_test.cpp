// The palette's colour table, layout, hit testing, arrow keys and placement.
#include "platform/controls/palette_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lansun::palette {
namespace {

TEST(PaletteColours, TableInReadingOrder)
{
    // A Colour keeps red in its lowest byte and blue in its third: 红色 (red) is 0x0000ff and 蓝色
    // (blue) is 0xff0000.
    const struct {
        int entry;
        const char* name;
        Colour value;
    } samples[] = {
        {0, "黑色", 0x000000}, {1, "藏青", 0x800000}, {6, "褐绿", 0x008080},  {7, "浅灰", 0xc0c0c0},
        {9, "蓝色", 0xff0000}, {12, "红色", 0x0000ff}, {17, "藏蓝", 0xe03058}, {21, "粉红", 0xffa8ff},
        {24, "紫色", 0xff0090}, {28, "橙黄", 0x0080ff}, {30, "芙红", 0xc080ff}, {31, "深灰", 0x606060},
    };
    for (const auto& s : samples) {
        // Going through std::string compares the characters, where two plain pointers would
        // compare addresses.
        EXPECT_EQ(std::string(kColours[s.entry].name), s.name) << s.entry;
        EXPECT_EQ(kColours[s.entry].value, s.value) << s.entry;
    }
    // Equal values fold into one in the set, so a duplicate colour makes it smaller than the
    // table.
    std::set<Colour> values;
    for (const auto& c : kColours)
        values.insert(c.value);
    EXPECT_EQ(values.size(), kColours.size()); // so the chosen mark is never ambiguous
}

TEST(PaletteColours, ChosenEntry)
{
    EXPECT_EQ(chosenEntryFor(0x000000), 0);
    EXPECT_EQ(chosenEntryFor(0x0000ff), 12);
    EXPECT_EQ(chosenEntryFor(0x606060), 31);
    // The match is exact, not nearest: 0x0000fe is one step from entry 12's 0x0000ff and still
    // counts as a custom colour.
    EXPECT_EQ(chosenEntryFor(0x123456), kMoreColours);
    EXPECT_EQ(chosenEntryFor(0x0000fe), kMoreColours);
}

// Seven cells of 18 pixels to a row, starting at (4, 4). Entry 31 is in column 31 % 7 = 3 and row
// 31 / 7 = 4, so its corner is (4 + 3 * 18, 4 + 4 * 18) = (58, 76). The swatch lies 3 pixels
// inside its cell on every side.
TEST(PaletteLayout, CellsAndEntries)
{
    EXPECT_EQ(Layout::cell(0), (Box{4, 4, 18, 18}));
    EXPECT_EQ(Layout::cell(6), (Box{112, 4, 18, 18}));
    EXPECT_EQ(Layout::cell(7), (Box{4, 22, 18, 18}));
    EXPECT_EQ(Layout::cell(31), (Box{58, 76, 18, 18}));
    EXPECT_EQ(Layout::swatch(0), (Box{7, 7, 12, 12}));
    EXPECT_EQ(Layout::more().width, 7 * 18);
    // The etched line's row and the one below it must both stay above the "more" box.
    EXPECT_GT(Layout::more().y, Layout::etchedLine().y + 1);
    // The right and bottom margins are 4 pixels, like the left and top ones.
    EXPECT_EQ(Layout::kWidth, Layout::more().x + Layout::more().width + 4);
    EXPECT_EQ(Layout::kHeight, Layout::more().y + Layout::more().height + 4);
}

// Boxes include their left and top edges but not their right and bottom ones: x = 21 is still
// entry 0 and x = 22 is entry 1. The points at 3 matter because (3 - 4) / 18 is 0 in C++, so a
// division without a range check would take them for the first column or row.
TEST(PaletteLayout, EntryAt)
{
    const Box more = Layout::more();
    const struct {
        int x, y, entry;
    } cases[] = {
        {4, 4, 0},     {21, 21, 0},   {22, 4, 1},   {13, 13, 0},  {121, 13, 6}, {13, 31, 7},
        {67, 85, 31},  {75, 93, 31},  {76, 85, kNoEntry}, // the empty cells after entry 31
        {129, 93, kNoEntry},          {3, 13, kNoEntry},  {13, 3, kNoEntry},  {130, 13, kNoEntry},
        {67, Layout::etchedLine().y, kNoEntry},
        {more.x, more.y, kMoreColours}, {more.x + more.width - 1, more.y + more.height - 1, kMoreColours},
        {more.x + more.width, more.y + 5, kNoEntry}, {more.x, more.y + more.height, kNoEntry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
}

// Left and Right step by one and Up and Down by seven. A vertical step that leaves 0..31 lands on
// kMoreColours instead of wrapping within its column: 24 + 7 = 31 is an entry, but 25 + 7 = 32 is
// not.
TEST(PaletteNavigation, ArrowKeys)
{
    const struct {
        int from;
        Arrow arrow;
        int to;
    } cases[] = {
        // nothing highlighted: every arrow goes to "其它颜色..."
        {kNoEntry, Arrow::Left, kMoreColours}, {kNoEntry, Arrow::Right, kMoreColours},
        {kNoEntry, Arrow::Up, kMoreColours},   {kNoEntry, Arrow::Down, kMoreColours},
        // "其它颜色..." sits after 31 and before 0
        {kMoreColours, Arrow::Right, 0},  {kMoreColours, Arrow::Left, 31},
        {kMoreColours, Arrow::Down, 0},   {kMoreColours, Arrow::Up, 31},
        {31, Arrow::Right, kMoreColours}, {0, Arrow::Left, kMoreColours},
        // reading order across rows
        {6, Arrow::Right, 7}, {7, Arrow::Left, 6}, {12, Arrow::Right, 13},
        // rows of seven, the last one short (28..31)
        {3, Arrow::Down, 10},  {10, Arrow::Up, 3},   {21, Arrow::Down, 28}, {24, Arrow::Down, 31},
        {25, Arrow::Down, kMoreColours}, {27, Arrow::Down, kMoreColours},
        {28, Arrow::Down, kMoreColours}, {31, Arrow::Down, kMoreColours},
        {28, Arrow::Up, 21},   {31, Arrow::Up, 24},  {3, Arrow::Up, kMoreColours},
        {0, Arrow::Up, kMoreColours},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navigate(c.from, c.arrow), c.to) << "from " << c.from << " arrow " << int(c.arrow);
}

TEST(PaletteNavigation, WalkingRightVisitsEveryEntryOnce)
{
    // Right from no highlight goes to kMoreColours, so the walk starts there.
    int at = navigate(kNoEntry, Arrow::Right);
    std::set<int> seen;
    for (int i = 0; i < kColourCount + 1; ++i) {
        seen.insert(at);
        at = navigate(at, Arrow::Right);
    }
    // A walk that skipped into a shorter loop would repeat entries and leave the set too small;
    // ending on the starting entry shows that the ring closes.
    EXPECT_EQ(seen.size(), std::size_t(kColourCount + 1));
    EXPECT_EQ(at, kMoreColours);
}

// The palette is 134 x 126, so on this screen its corner can go no further than (800 - 134, 600 -
// 126) = (666, 474).
TEST(PalettePlacement, MovedBackInsideTheScreen)
{
    const Box screen{0, 0, 800, 600};
    const struct {
        Spot wanted, placed;
    } cases[] = {
        {{100, 100}, {100, 100}}, // fits
        {{100, 550}, {100, 474}}, // bottom overflow of 76
        {{700, 100}, {666, 100}}, // right overflow
        {{750, 590}, {666, 474}},
        {{-20, -5}, {0, 0}},
        {{666, 474}, {666, 474}}, // touching the edges
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeInside(c.wanted, 134, 126, screen), c.placed) << c.wanted.x << "," << c.wanted.y;
    // A screen whose origin is not zero, as with a second monitor: x is raised to the screen's own
    // left edge of 1920, and y is lowered to 768 - 126 = 642.
    EXPECT_EQ(placeInside({1900, 1000}, 134, 126, {1920, 0, 1024, 768}), (Spot{1920, 642}));
}

} // namespace
} // namespace lansun::palette
