// The skinned bar on a purple window: its pixels, the mouse passing through
// where it is absent, arrows with a hand-ticked repeat timer, the track, the
// thumb and the keys.
#include "picker_and_bar_support.h"

#include "platform/controls/super_bar.h"
#include "platform/controls/super_bar_skin.h"
#include "tests/unit/fake_repeat_timer.h"
#include "windows/ids.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lansun::platform {
namespace {

using test::kPurple;

// The bar is 24 pixels high and its band fills rows 5 to 17, so 11 is the middle row (5 + 6).
constexpr int kBandY = 11;
const QPoint kRightArrow(72, kBandY);
const QPoint kLeftArrow(6, kBandY);

// Colours of the skin's cells, one pixel inside the band's frame rows.
QColor skinPixel(int x, int y)
{
    return superBarSkin().pixelColor(x, y);
}
// The lower half of the skin starts at y 13. Six rows further down matches kBandY, since 11 - 5 =
// 6, so these colours compare directly with a grab at that row.
QColor bandColour() { return skinPixel(0, 13 + 6); }
QColor fillColour() { return skinPixel(8, 13 + 6); }
QColor thumbFrame() { return skinPixel(2 * 8 + 8, 13 + 6); } // left cap's outer column
// Arrow cells are 13 wide. Cells 4 to 7 are the right arrow's normal, hot, pressed and disabled
// look; 0 and 3 are the left one's normal and disabled look. The right arrow starts at x 67, so
// column 2 of its cells shows at x 69.
QColor arrowFace(int cell) { return skinPixel(cell * 13 + 2, 9 - 5); } // at y 9 of the bar

// Puts a default bar, at position 30, into a shown host window. The host owns the bar as its Qt
// parent and the bar owns the fake timer, so neither raw pointer may be used after its owner is
// gone.
class SuperBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<test::PurpleHost>();
        makeBar(SuperBarProperties{});
        host->showAndWait();
    }

    void makeBar(const SuperBarProperties& props)
    {
        delete bar;
        bar = new SuperBar(props, QSize(80, 24), host.get(),
                           [this](std::int32_t e) { events.push_back(e); },
                           [this](std::function<void()> onTimeout) {
                               auto t = std::make_unique<lansun::test::FakeRepeatTimer>();
                               t->onTimeout = std::move(onTimeout);
                               // The pointer is taken before ownership passes to the bar, so that
                               // tests can tick the timer and read its interval.
                               timer = t.get();
                               return t;
                           });
        bar->move(336, 24);
        bar->show();
    }

    // What the window shows in the bar's rectangle.
    QImage shown() { return host->grab(bar->geometry()).toImage(); }

    std::unique_ptr<test::PurpleHost> host;
    SuperBar* bar = nullptr;
    lansun::test::FakeRepeatTimer* timer = nullptr;
    // Event numbers in the order raised: 1 for the left arrow, 2 for the right one, each followed
    // by 0; a track click raises 0 alone.
    std::vector<int> events;
};

TEST_F(SuperBarTest, SkinLoadsWithMagentaKeyedOut)
{
    const QImage& skin = superBarSkin();
    ASSERT_FALSE(skin.isNull());
    EXPECT_EQ(skin.size(), QSize(112, 26));
    EXPECT_EQ(qAlpha(skin.pixel(0, 0)), 0); // a rounded arrow corner
    EXPECT_EQ(qAlpha(skin.pixel(6, 6)), 255);
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x)
            ASSERT_NE(skin.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
    // Near-white band, light-blue fill; the disabled arrow cells look normal.
    EXPECT_GT(bandColour().lightness(), 240);
    EXPECT_GT(fillColour().blue(), fillColour().red() + 30);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(skin.pixel(3 * 13 + x, y), skin.pixel(x, y));
            EXPECT_EQ(skin.pixel(7 * 13 + x, y), skin.pixel(4 * 13 + x, y));
        }
}

// The thumb is 16 pixels wide and its left edge travels from 13 to 51, which is 38 pixels. At 30
// it stands at 13 + 30 * 38 / 100 = 24 in whole numbers; the fill ends before it and the band runs
// on to the right arrow at 67.
TEST_F(SuperBarTest, At30ThumbCovers24To39AndFill13To23)
{
    const QImage img = shown();
    EXPECT_EQ(img.size(), QSize(80, 24));
    for (int x = 13; x <= 23; ++x)
        EXPECT_EQ(img.pixelColor(x, kBandY), fillColour()) << x;
    EXPECT_EQ(img.pixelColor(24, kBandY), thumbFrame());
    EXPECT_EQ(img.pixelColor(39, kBandY), thumbFrame());
    for (int x = 25; x <= 38; ++x) {
        EXPECT_NE(img.pixelColor(x, kBandY), fillColour()) << x;
        EXPECT_NE(img.pixelColor(x, kBandY), bandColour()) << x;
    }
    for (int x = 40; x <= 66; ++x)
        EXPECT_EQ(img.pixelColor(x, kBandY), bandColour()) << x;
    EXPECT_EQ(img.pixelColor(2, 9), arrowFace(0));
    EXPECT_EQ(img.pixelColor(69, 9), arrowFace(4));
}

TEST_F(SuperBarTest, OutsideTheBandAndAtTransparentPixelsTheWindowShows)
{
    const QImage img = shown();
    for (int x = 0; x < 80; ++x) {
        for (int y = 0; y <= 4; ++y)
            ASSERT_EQ(img.pixelColor(x, y), kPurple) << x << "," << y;
        for (int y = 18; y <= 23; ++y)
            ASSERT_EQ(img.pixelColor(x, y), kPurple) << x << "," << y;
    }
    EXPECT_EQ(img.pixelColor(0, 5), kPurple); // rounded corners of the arrows
    EXPECT_EQ(img.pixelColor(79, 17), kPurple);
    EXPECT_EQ(img.pixelColor(24, 5), skinPixel(0, 13)); // the thumb's corner shows the band beneath
    EXPECT_NE(img.pixelColor(1, 5), kPurple);
}

TEST_F(SuperBarTest, ClicksWhereTheBarIsAbsentReachTheWindow)
{
    // The first four points lie above or below the band; the last two are transparent arrow
    // corners inside it.
    const QPoint absent[] = {{40, 0}, {40, 4}, {72, 18}, {5, 23}, {0, 5}, {79, 17}};
    for (QPoint at : absent) {
        const int before = host->presses;
        test::clickAt(bar, at);
        EXPECT_EQ(host->presses, before + 1) << at.x() << "," << at.y();
        EXPECT_EQ(host->lastPress, bar->mapToParent(at));
    }
    EXPECT_EQ(bar->position(), 30);
    EXPECT_TRUE(events.empty());

    test::clickAt(bar, kRightArrow);
    EXPECT_EQ(bar->position(), 31);
    EXPECT_EQ(host->presses, 6);
}

TEST_F(SuperBarTest, ArrowClicksStepAndRaiseTheirEvents)
{
    test::clickAt(bar, kRightArrow);
    EXPECT_EQ(bar->position(), 31);
    // 31 * 38 / 100 is 11, the same as for 30, so the thumb does not move yet; 32 gives 12 and
    // moves it to 25.
    EXPECT_EQ(bar->state().thumbLeft(), 24);
    test::clickAt(bar, kRightArrow);
    EXPECT_EQ(bar->position(), 32);
    EXPECT_EQ(bar->state().thumbLeft(), 25);
    EXPECT_EQ(shown().pixelColor(25, kBandY), thumbFrame());
    test::clickAt(bar, kLeftArrow);
    EXPECT_EQ(bar->position(), 31);
    EXPECT_EQ(events, (std::vector<int>{2, 0, 2, 0, 1, 0}));
}

TEST_F(SuperBarTest, ClickDoesNotTakeTheFocusButTheWindowCanGiveIt)
{
    host->activateWindow();
    bar->clearFocus();
    test::clickAt(bar, kRightArrow);
    test::clickAt(bar, QPoint(50, kBandY));
    EXPECT_FALSE(bar->hasFocus());
    EXPECT_EQ(bar->focusPolicy(), Qt::TabFocus);

    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    test::keyTo(bar, Qt::Key_End);
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(bar->state().thumbLeft(), 51);
    EXPECT_FALSE(bar->state().arrowEnabled(bar::Part::RightArrow));
    test::keyTo(bar, Qt::Key_Home);
    EXPECT_EQ(bar->position(), 0);
    EXPECT_EQ(bar->state().thumbLeft(), 13);
    // From 0, Page Down adds 10 and Right and Up add 1 each, giving 12; Page Up, Down and Left
    // take the same away again.
    test::keyTo(bar, Qt::Key_PageDown);
    test::keyTo(bar, Qt::Key_Right);
    test::keyTo(bar, Qt::Key_Up);
    EXPECT_EQ(bar->position(), 12);
    test::keyTo(bar, Qt::Key_PageUp);
    test::keyTo(bar, Qt::Key_Down);
    test::keyTo(bar, Qt::Key_Left);
    EXPECT_EQ(bar->position(), 0);
}

TEST_F(SuperBarTest, KeyRepeatCountMultipliesTheStep)
{
    bar->setFocus();
    // One event can stand for several repeats: a count of 3 adds 3 * 1 to 30, and the Page Down
    // count of 2 then adds 2 * 10.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), false, 3);
    QApplication::sendEvent(bar, &right);
    EXPECT_EQ(bar->position(), 33);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), false, 2);
    QApplication::sendEvent(bar, &pageDown);
    EXPECT_EQ(bar->position(), 53);
}

TEST_F(SuperBarTest, OtherKeysAreLeftToTheWindow)
{
    bar->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_A}) {
        // A key event starts out accepted, so the bar has to ignore it explicitly for the window
        // to get its turn.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
        EXPECT_FALSE(e.isAccepted()) << key;
    }
    EXPECT_EQ(bar->position(), 30);
}

// The press alone moves nothing. The first timeout, after 500 ms, only switches to the 100 ms
// interval; each later one adds 10.
TEST_F(SuperBarTest, HoldingTheRightArrowRepeatsUntilTheEnd)
{
    test::pressAt(bar, kRightArrow);
    ASSERT_TRUE(timer->running);
    EXPECT_EQ(timer->interval, 500);
    EXPECT_EQ(bar->position(), 30);
    timer->tick();
    EXPECT_EQ(bar->position(), 30);
    EXPECT_EQ(timer->interval, 100);
    std::vector<int> seen;
    // The bar has to stop the timer in the very tick that reaches 100, or the loop would record
    // 100 again or never end.
    while (timer->tick())
        seen.push_back(bar->position());
    EXPECT_EQ(seen, (std::vector<int>{40, 50, 60, 70, 80, 90, 100}));
    test::releaseAt(bar, QPoint(-300, 200)); // anywhere
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(bar->state().pressed(), bar::Part::None);
}

TEST_F(SuperBarTest, ArrowCellsShowHotAndPressed)
{
    test::moveTo(bar, kRightArrow);
    EXPECT_EQ(bar->state().hot(), bar::Part::RightArrow);
    EXPECT_EQ(shown().pixelColor(69, 9), arrowFace(5));
    test::pressAt(bar, kRightArrow);
    EXPECT_EQ(shown().pixelColor(69, 9), arrowFace(6));
    EXPECT_EQ(shown().pixelColor(2, 9), arrowFace(0));
    test::releaseAt(bar, kRightArrow);
    test::moveTo(bar, QPoint(40, 2)); // off the bar: nothing is hot
    EXPECT_EQ(shown().pixelColor(69, 9), arrowFace(4));
}

TEST_F(SuperBarTest, DisabledArrowLooksNormalAndDoesNotRespond)
{
    bar->setFocus();
    // At 0 the left arrow is disabled. Its disabled cell equals the normal one, so the pixel
    // cannot tell them apart; the idle timer and the empty event list show that the press is
    // refused.
    test::keyTo(bar, Qt::Key_Home);
    events.clear();
    test::moveTo(bar, kLeftArrow);
    test::pressAt(bar, kLeftArrow);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(shown().pixelColor(2, 9), arrowFace(0));
    test::releaseAt(bar, kLeftArrow);
    EXPECT_EQ(bar->position(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SuperBarTest, TrackClicksMoveTheThumb)
{
    // A track click centres the thumb on the mouse: 40 - 8 = 32, and (32 - 13) * 100 / 38 = 50.
    test::clickAt(bar, QPoint(40, kBandY));
    EXPECT_EQ(bar->position(), 50);
    test::moveTo(bar, QPoint(40, 0)); // not hot
    const QImage at50 = shown();
    EXPECT_EQ(at50.pixelColor(32, kBandY), thumbFrame());
    EXPECT_EQ(at50.pixelColor(47, kBandY), thumbFrame());
    EXPECT_EQ(at50.pixelColor(31, kBandY), fillColour());
    // Both aims are clamped to the thumb's travel: 20 - 8 = 12 becomes 13, position 0, and 62 - 8
    // = 54 becomes 51, position 100.
    test::clickAt(bar, QPoint(20, kBandY));
    EXPECT_EQ(bar->position(), 0);
    test::clickAt(bar, QPoint(62, kBandY));
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(events, (std::vector<int>{0, 0, 0}));
}

TEST_F(SuperBarTest, DraggedThumbStaysWhereDropped)
{
    test::pressAt(bar, QPoint(30, kBandY));
    test::moveTo(bar, QPoint(36, kBandY));
    test::releaseAt(bar, QPoint(36, kBandY));
    test::moveTo(bar, QPoint(36, 0));
    // The drag took the thumb from 24 to 30, and (30 - 13) * 100 / 38 gives 44. Going back from 44
    // would give 29, so the bar must keep the dropped pixel and not derive it from the position.
    EXPECT_EQ(bar->position(), 44);
    EXPECT_EQ(bar->state().thumbLeft(), 30);
    const QImage img = shown();
    EXPECT_EQ(img.pixelColor(30, kBandY), thumbFrame());
    EXPECT_EQ(img.pixelColor(45, kBandY), thumbFrame());
    EXPECT_EQ(img.pixelColor(29, kBandY), fillColour());
    EXPECT_EQ(img.pixelColor(46, kBandY), bandColour());
}

TEST_F(SuperBarTest, RealTimerRepeatsWhileHeld)
{
    // Without a timer factory the bar uses a real timer, and with an empty event callback it must
    // still step. Being local, it is destroyed before the host that is its parent.
    SuperBar real(SuperBarProperties{}, QSize(80, 24), host.get(), {});
    real.move(10, 200);
    real.show();
    test::pressAt(&real, kRightArrow);
    // A stalled run may step more than once before the check: at least one repeat.
    ASSERT_TRUE(QTest::qWaitFor([&] { return real.position() >= 40; }));
    test::releaseAt(&real, kRightArrow);
    const int released = real.position();
    // At 100 the bar stops repeating by itself, and an unchanged position would then say nothing
    // about the release.
    ASSERT_LT(released, 100) << "the repetition ran to the end before the release";
    // Three ticks of a timer at the repeat interval: had the bar's timer kept
    // running, it would have stepped at least twice meanwhile.
    int ticks = 0;
    QTimer reference;
    QObject::connect(&reference, &QTimer::timeout, [&] { ++ticks; });
    reference.start(bar::kRepeatIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
    EXPECT_EQ(real.position(), released); // the release stopped the repetition
}

// Builds the bar from a unit record through createSuperBar(), where the fixture calls the
// constructor itself; both must start at the same position.
TEST(SuperBarCreate, AnEmptyPropertySetStartsAtThirty)
{
    test::PurpleHost host;
    UnitRecord unit;
    unit.TypeId = UnitTypeId::SuperBar;
    unit.UnitId = ids::kStartSuperBar1;
    unit.Width = 80;
    unit.Height = 24;
    unit.Props = SuperBarProperties{};
    auto* bar = qobject_cast<SuperBar*>(createSuperBar(unit, &host, {}));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->position(), 30);
}

} // namespace
} // namespace lansun::platform
