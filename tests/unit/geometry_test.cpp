/*
 * Pins down the whole-pixel arithmetic that centres a window on a screen and fits a picture into a
 * client area. The expected numbers fix the rounding as well as the formula, so a change from
 * truncation to rounding fails here.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

using lansun::centredFitRect;
using lansun::centredPosition;
using lansun::Point;
using lansun::Rect;

namespace lansun {
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of Rect and Point.
void PrintTo(const Rect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }
void PrintTo(const Point& p, std::ostream* os) { *os << p.x << "," << p.y; }
} // namespace lansun

// Half the spare room, with the fraction dropped: (1920 - 451) / 2 = 734.5 gives 734.
TEST(CentredPosition, WindowsOnAFullHdScreen)
{
    struct Case {
        int width, height;
        Point expected;
    } cases[] = {
        {451, 349, {734, 365}}, // StartWindow
        {310, 180, {805, 450}}, // NoticeWindow
        {247, 134, {836, 473}}, // ServiceWindow
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredPosition(1920, 1080, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(CentredPosition, TruncatesTowardZeroOnANarrowScreen)
{
    // (400 - 451) / 2 is -25.5; rounding down would give -26.
    EXPECT_EQ(centredPosition(400, 300, 451, 349).x, -25);
    EXPECT_EQ(centredPosition(400, 300, 451, 349).y, -24);
}

// The height fills the client and the width follows: 328 * 683 / 1024 = 218.77 gives 218, then x =
// (449 - 218) / 2 = 115.
TEST(CentredFitRect, PosterFollowsTheClientHeight)
{
    struct Case {
        int clientWidth, clientHeight;
        Rect expected;
    } cases[] = {
        {445, 321, {115, 0, 214, 321}},
        {437, 312, {114, 0, 208, 312}},
        {449, 328, {115, 0, 218, 328}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFitRect(c.clientWidth, c.clientHeight, 683, 1024), c.expected)
            << c.clientWidth << "x" << c.clientHeight;
}

TEST(CentredFitRect, SmallPictureIsCentredAndNeverEnlarged)
{
    EXPECT_EQ(centredFitRect(400, 300, 100, 50), (Rect{150, 125, 100, 50}));
    // Wider than the room only: the width decides, the height is centred in the client.
    EXPECT_EQ(centredFitRect(200, 300, 400, 100), (Rect{0, 125, 200, 50}));
    // An empty client gives an empty rectangle.
    EXPECT_EQ(centredFitRect(0, 0, 683, 1024), (Rect{0, 0, 0, 0}));
}
