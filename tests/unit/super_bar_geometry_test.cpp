// The bar's arithmetic for the default bar: 80 x 24, range 0..100, steps 1/10.
#include "platform/controls/super_bar_geometry.h"

#include <gtest/gtest.h>

namespace lansun::bar {
namespace {

// Shared by all tests and constant; a test that needs another range changes a copy.
const Layout kBar{};

// The edges are inclusive. Each arrow takes 13 of the 80 columns, which leaves a track of 54, from
// 13 to 66. A thumb of 16 can travel 54 - 16 = 38 columns, so its left edge ends at 13 + 38 = 51.
TEST(BarGeometry, DefaultBarParts)
{
    EXPECT_EQ(kBar.bandTop(), 5);
    EXPECT_EQ(kBar.bandBottom(), 17);
    EXPECT_EQ(kBar.trackLeft(), 13);
    EXPECT_EQ(kBar.trackRight(), 66);
    EXPECT_EQ(kBar.rightArrowLeft(), 67);
    EXPECT_EQ(kBar.thumbWidth(), 16); // (80 - 26) / 101 is 0: twice the thumb image wins
    EXPECT_EQ(kBar.travel(), 38);
    EXPECT_EQ(kBar.thumbLeftMax(), 51);
}

TEST(BarGeometry, ThumbWidthFollowsASmallRange)
{
    Layout two = kBar;
    two.range = {0, 1, 1, 1};
    EXPECT_EQ(two.thumbWidth(), 27); // 54 / 2
    EXPECT_EQ(two.travel(), 27);
    Layout one = kBar;
    // Minimum and maximum are equal, so the thumb fills the track and both the travel and the span
    // of the range are 0. The conversions must not divide by either; each click or drag gives the
    // only position, 5.
    one.range = {5, 5, 1, 1};
    EXPECT_EQ(one.thumbWidth(), 54);
    EXPECT_EQ(one.travel(), 0);
    EXPECT_EQ(one.thumbLeftFor(5), 13);
    EXPECT_EQ(one.positionForTrackClick(60), 5);
    EXPECT_EQ(one.positionForThumbLeft(40), 5);
}

TEST(BarGeometry, ThumbLeftForPosition)
{
    // The left edge is 13 + 38 * position / 100 with the fraction dropped. Position 30 gives 11.4
    // and 31 gives 11.78, so both land on 24, and 32 gives 12.16 and moves to 25.
    const struct {
        int position, left;
    } cases[] = {
        {0, 13}, {30, 24}, {31, 24}, {32, 25}, {44, 29}, {50, 32}, {99, 50}, {100, 51},
        {-5, 13}, {130, 51}, // held within 13..51
    };
    for (const auto& c : cases)
        EXPECT_EQ(kBar.thumbLeftFor(c.position), c.left) << "position " << c.position;
}

TEST(BarGeometry, ThumbLeftForAnotherRange)
{
    Layout r = kBar;
    r.range = {10, 20, 1, 5};
    EXPECT_EQ(r.thumbLeftFor(10), 13);
    // The distance from the minimum counts, not the position itself: 15 is halfway from 10 to 20,
    // so half of 38 is added to 13.
    EXPECT_EQ(r.thumbLeftFor(15), 32);
    EXPECT_EQ(r.thumbLeftFor(20), 51);
}

TEST(BarGeometry, TrackClickPosition)
{
    // A click puts the thumb's middle under the pointer: `off` is x less 13 for the arrow and 8
    // for half the thumb. The result is rounded to the nearest position.
    const struct {
        int x, position;
    } cases[] = {
        {40, 50},  // off 19: 19 / 38 * 100 + 0.5
        {20, 0},   // off below zero
        {21, 0},   // off exactly zero
        {22, 3},   // off 1: 2.63 + 0.5
        {62, 100}, // 107.9 held at the maximum
        {57, 95},  // off 36: 94.7 + 0.5 rounds up
        {66, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kBar.positionForTrackClick(c.x), c.position) << "x " << c.x;
}

TEST(BarGeometry, DraggedThumbPosition)
{
    // Dragging truncates where a click rounds: (30 - 13) * 100 / 38 is 44.7 and gives 44. The way
    // back from a position is not exact either: 30 is drawn at 24, and 24 converts to 28.
    const struct {
        int left, position;
    } cases[] = {
        {30, 44}, // truncated, not rounded: 44.7
        {13, 0}, {51, 100}, {32, 50}, {50, 97},
        {0, 0}, {70, 100}, // outside the travel
    };
    for (const auto& c : cases)
        EXPECT_EQ(kBar.positionForThumbLeft(c.left), c.position) << "left " << c.left;
}

TEST(BarGeometry, HitTest)
{
    // The thumb covers columns 24 to 39, the left edge for position 30 and a width of 16. Only
    // rows 5 to 17 respond, even above and below the arrows.
    const struct {
        int x, y;
        Part part;
    } cases[] = {
        {0, 5, Part::LeftArrow},   {12, 17, Part::LeftArrow}, {13, 11, Part::Track},
        {23, 11, Part::Track},     {24, 11, Part::Thumb},     {39, 11, Part::Thumb},
        {40, 11, Part::Track},     {66, 11, Part::Track},     {67, 11, Part::RightArrow},
        {79, 17, Part::RightArrow}, {40, 4, Part::None},      {40, 18, Part::None},
        {0, 0, Part::None},        {79, 23, Part::None},      {80, 11, Part::None},
        {-1, 11, Part::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kBar.hitTest(c.x, c.y, 24), c.part) << c.x << "," << c.y;
}

TEST(BarGeometry, Keys)
{
    // `count` multiplies the step, so four pages down from 30 give 70, and the result is held
    // within the range. Up raises the position while PageUp lowers it, so the two must not share a
    // sign. Home and End ignore the count.
    const struct {
        int from;
        Key key;
        int count, to;
    } cases[] = {
        {30, Key::Left, 1, 29},     {30, Key::Down, 1, 29},    {30, Key::Right, 1, 31},
        {30, Key::Up, 1, 31},       {30, Key::PageUp, 1, 20},  {30, Key::PageDown, 1, 40},
        {30, Key::Home, 1, 0},      {30, Key::End, 1, 100},    {30, Key::Right, 3, 33},
        {30, Key::PageDown, 4, 70}, {30, Key::Left, 5, 25},    {95, Key::PageDown, 1, 100},
        {5, Key::PageUp, 1, 0},     {0, Key::Left, 1, 0},      {100, Key::Up, 1, 100},
        {30, Key::Home, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positionAfterKey(kBar, c.from, c.key, c.count), c.to)
            << "from " << c.from << " key " << int(c.key) << " x" << c.count;
}

} // namespace
} // namespace lansun::bar
