// The bar's reactions to mouse, keys and its repeat timer, with a timer the
// test ticks by hand.
#include "platform/controls/super_bar_state.h"
#include "tests/unit/fake_repeat_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace lansun::bar {
namespace {

// A height inside the band where the bar responds to the mouse; the tests use y = 2 for a point
// outside it.
constexpr int kBandY = 11;
// Left of 13, the lowest left edge the thumb can have, so this point is on the arrow and not on
// the track.
constexpr int kLeftArrowX = 6;
// Right of 66, the last pixel the 16-pixel thumb covers when its left edge is at its highest, 51.
constexpr int kRightArrowX = 72;

// Builds a bar at position 30 that writes its events to a list in the order they are raised.
// Members are constructed in declaration order and destroyed in reverse, so timer and events stay
// declared before bar, which is given the timer and a callback that fills the list.
class BarStateTest : public ::testing::Test {
protected:
    test::FakeRepeatTimer timer;
    std::vector<int> events;
    BarState bar{Layout{}, 30, timer, [this](std::int32_t e) { events.push_back(e); }};

    // Connects the fake timer back to the bar; without this a tick would never reach timeout() and
    // no repeat could be seen.
    void SetUp() override { timer.onTimeout = [this] { bar.timeout(); }; }

    void click(int x, int y = kBandY)
    {
        bar.press(x, y);
        bar.release(x, y);
    }
    bool tick() { return timer.tick(); }
};

TEST_F(BarStateTest, StartsAt30WithBothArrowsEnabled)
{
    EXPECT_EQ(bar.position(), 30);
    // 13 + trunc(0.30 * 38) = 24: the left edge travels 38 pixels, from 13 to 51.
    EXPECT_EQ(bar.thumbLeft(), 24);
    EXPECT_EQ(bar.fillEnd(), 32); // the fill runs under the thumb to its centre
    EXPECT_TRUE(bar.arrowEnabled(Part::LeftArrow));
    EXPECT_TRUE(bar.arrowEnabled(Part::RightArrow));
}

TEST_F(BarStateTest, ArrowClicksStepBySmallStepOnRelease)
{
    bar.press(kRightArrowX, kBandY);
    EXPECT_EQ(bar.position(), 30); // a press changes nothing
    EXPECT_EQ(bar.pressed(), Part::RightArrow);
    bar.release(kRightArrowX, kBandY);
    EXPECT_EQ(bar.position(), 31);
    EXPECT_EQ(bar.thumbLeft(), 24); // trunc(0.31 * 38) = 11
    click(kRightArrowX);
    EXPECT_EQ(bar.position(), 32);
    // trunc(0.32 * 38) = 12, one more than for 31, so the thumb moves by a pixel only now.
    EXPECT_EQ(bar.thumbLeft(), 25);
    click(kLeftArrowX);
    EXPECT_EQ(bar.position(), 31);
    // Each click reports the arrow first and the changed position after it.
    EXPECT_EQ(events, (std::vector<int>{kEventRightArrow, kEventPositionChanged, kEventRightArrow,
                                        kEventPositionChanged, kEventLeftArrow, kEventPositionChanged}));
    EXPECT_FALSE(timer.running);
}

TEST_F(BarStateTest, ArrowReleaseAnywhereSteps)
{
    bar.press(kRightArrowX, kBandY);
    // Unlike a track press, an arrow press does not need its release over the same part.
    bar.release(-300, 500);
    EXPECT_EQ(bar.position(), 31);
}

TEST_F(BarStateTest, HoldingTheRightArrowRepeatsByLargeStepUpToTheEnd)
{
    bar.press(kRightArrowX, kBandY);
    ASSERT_TRUE(timer.running);
    EXPECT_EQ(timer.interval, kRepeatDelayMs);
    ASSERT_TRUE(tick()); // 500 ms: the repeating timer starts, nothing moves yet
    EXPECT_EQ(bar.position(), 30);
    EXPECT_EQ(timer.interval, kRepeatIntervalMs);
    std::vector<int> seen;
    // The loop ends only when tick() returns false, so a repeat that kept running at 100 would
    // hang here instead of failing an expectation.
    while (tick())
        seen.push_back(bar.position());
    EXPECT_EQ(seen, (std::vector<int>{40, 50, 60, 70, 80, 90, 100}));
    EXPECT_FALSE(bar.arrowEnabled(Part::RightArrow));
    events.clear();
    bar.release(kRightArrowX, kBandY);
    EXPECT_EQ(bar.position(), 100); // the release adds nothing at the end
    // Not even the arrow event is raised, since the arrow became disabled while it was held.
    EXPECT_TRUE(events.empty());
}

TEST_F(BarStateTest, RepeatTowardsTheMinimumIsHeldWithinTheRange)
{
    bar.key(Key::PageDown, 1);
    // The second argument is a repeat count: five small steps from 40. Starting at 45 makes the
    // last large step overshoot, 5 - 10, and it must be held at 0.
    bar.key(Key::Right, 5); // 45
    bar.press(kLeftArrowX, kBandY);
    std::vector<int> seen;
    tick();
    while (tick())
        seen.push_back(bar.position());
    EXPECT_EQ(seen, (std::vector<int>{35, 25, 15, 5, 0}));
    bar.release(kLeftArrowX, kBandY);
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(BarStateTest, ReleaseStopsTheRepeatAndAddsTheSmallStep)
{
    bar.press(kRightArrowX, kBandY);
    tick();
    tick(); // 40
    bar.release(kRightArrowX, kBandY);
    EXPECT_FALSE(timer.running);
    // 40 from the one repeat, plus the small step of the release.
    EXPECT_EQ(bar.position(), 41);
    bar.press(kRightArrowX, kBandY);
    bar.release(kRightArrowX, kBandY); // before 500 ms: just the small step
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(bar.position(), 42);
}

TEST_F(BarStateTest, EndsDisableTheirArrow)
{
    bar.key(Key::End, 1);
    EXPECT_EQ(bar.position(), 100);
    EXPECT_EQ(bar.thumbLeft(), 51);
    EXPECT_FALSE(bar.arrowEnabled(Part::RightArrow));
    EXPECT_TRUE(bar.arrowEnabled(Part::LeftArrow));
    events.clear();
    bar.press(kRightArrowX, kBandY); // a disabled arrow does not respond
    EXPECT_EQ(bar.pressed(), Part::None);
    EXPECT_FALSE(timer.running);
    bar.release(kRightArrowX, kBandY);
    EXPECT_EQ(bar.position(), 100);
    EXPECT_TRUE(events.empty());

    bar.key(Key::Home, 1);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(bar.thumbLeft(), 13);
    EXPECT_FALSE(bar.arrowEnabled(Part::LeftArrow));
    EXPECT_TRUE(bar.arrowEnabled(Part::RightArrow));
}

TEST_F(BarStateTest, KeysRaiseAChangeOnlyWhenThePositionMoves)
{
    bar.key(Key::PageDown, 1);
    EXPECT_EQ(bar.position(), 40);
    EXPECT_EQ(events, (std::vector<int>{kEventPositionChanged}));
    bar.key(Key::Home, 1);
    bar.key(Key::Left, 1);
    bar.key(Key::Home, 1);
    // Only PageDown and the first Home move the bar; Left and the second Home find it already at
    // 0.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(BarStateTest, TrackClicks)
{
    // The first pixel right of the thumb, which covers 24..39. The thumb is centred on the click:
    // left edge 40 - 8 = 32, and (32 - 13) / 38 gives 50.
    click(40);
    EXPECT_EQ(bar.position(), 50);
    EXPECT_EQ(bar.thumbLeft(), 32); // covers 32..47
    // 20 - 8 = 12 lies before the travel, so the left edge is held at 13.
    click(20);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(bar.thumbLeft(), 13);
    // 62 - 8 = 54 lies past the travel, so the left edge is held at 51.
    click(62);
    EXPECT_EQ(bar.position(), 100);
    EXPECT_EQ(bar.thumbLeft(), 51);
}

TEST_F(BarStateTest, TrackPressNeedsItsReleaseOnTheTrack)
{
    // No attempt moves the bar, so the thumb stays at 24..39 and x = 50 is on the track each time.
    bar.press(50, kBandY);
    bar.release(kRightArrowX, kBandY); // not over the track
    bar.press(50, kBandY);
    bar.release(30, kBandY); // over the thumb
    bar.press(50, kBandY);
    bar.release(50, 2); // outside the band
    EXPECT_EQ(bar.position(), 30);
    EXPECT_TRUE(events.empty());
}

TEST_F(BarStateTest, DraggedThumbStaysWhereItIsDropped)
{
    bar.press(30, kBandY); // on the thumb, 6 pixels from its left edge
    EXPECT_EQ(bar.pressed(), Part::Thumb);
    bar.move(36, kBandY);
    EXPECT_EQ(bar.thumbLeft(), 30);
    // trunc((30 - 13) / 38 * 100) = 44.
    EXPECT_EQ(bar.position(), 44);
    EXPECT_EQ(bar.fillEnd(), 38);
    bar.release(36, kBandY);
    // Placing the thumb from the position would give 13 + trunc(0.44 * 38) = 29, a jump of one
    // pixel on release.
    EXPECT_EQ(bar.thumbLeft(), 30); // the formula would put 44 at 29
    EXPECT_EQ(bar.position(), 44);
    EXPECT_EQ(events, (std::vector<int>{kEventPositionChanged}));
}

TEST_F(BarStateTest, DragIsHeldWithinTheTravel)
{
    bar.press(25, kBandY);
    bar.move(500, -40); // far right, off the band
    EXPECT_EQ(bar.thumbLeft(), 51);
    EXPECT_EQ(bar.position(), 100);
    bar.move(-500, kBandY);
    EXPECT_EQ(bar.thumbLeft(), 13);
    EXPECT_EQ(bar.position(), 0);
    bar.release(-500, kBandY);
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(BarStateTest, HotAndPressedParts)
{
    bar.move(kLeftArrowX, kBandY);
    EXPECT_EQ(bar.hot(), Part::LeftArrow);
    bar.move(30, kBandY);
    EXPECT_EQ(bar.hot(), Part::Thumb);
    bar.move(30, 2);
    EXPECT_EQ(bar.hot(), Part::None);
    bar.move(kRightArrowX, kBandY);
    bar.leave();
    EXPECT_EQ(bar.hot(), Part::None);
    bar.press(kRightArrowX, kBandY);
    bar.move(40, kBandY); // the press holds: still pressed off the arrow
    EXPECT_EQ(bar.pressed(), Part::RightArrow);
    // Ends the press without a release, so the repeat timer has to stop here as well.
    bar.cancelMouse();
    EXPECT_EQ(bar.pressed(), Part::None);
    EXPECT_FALSE(timer.running);
}

} // namespace
} // namespace lansun::bar
