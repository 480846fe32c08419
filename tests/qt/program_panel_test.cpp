// The feature panel inside the real StartWindow.
#include "program_fixture.h"

#include "platform/controls/super_bar.h"

using namespace lansun;
using namespace lansun::test;

namespace {
platform::SuperBar* superBar(platform::LiveWindow* start)
{
    // The cast gives null when the control at this index is of another kind, so the tests assert
    // the result before relying on it.
    return qobject_cast<platform::SuperBar*>(start->control(20));
}
} // namespace

TEST_F(ProgramTest, HomeAndEndRightAfterStartMoveTheBar)
{
    ASSERT_TRUE(superBar(start));
    EXPECT_EQ(superBar(start)->position(), 30);
    // The keys are sent without focusing the bar first, so they reach it only if it has the focus
    // right after the start.
    key(Qt::Key_End);
    EXPECT_EQ(superBar(start)->position(), 100);
    key(Qt::Key_Home);
    EXPECT_EQ(superBar(start)->position(), 0);
    key(Qt::Key_Right);
    // From 0, one step to the right gives 1.
    EXPECT_EQ(superBar(start)->position(), 1);
    EXPECT_TRUE(links.empty()); // the bar's events are bound to nothing
}

// The column stays at 74 throughout, so only the row decides: 0, 4, 18 and 23 fall through to the
// window, while 11 hits the bar.
TEST_F(ProgramTest, BarRowsOutsideTheBandBelongToTheWindow)
{
    platform::SuperBar* b = superBar(start);
    ASSERT_TRUE(b);
    const QPoint origin = b->mapTo(start, QPoint(0, 0));
    for (int y : {0, 4, 18, 23}) {
        const QPoint p = origin + QPoint(74, y); // over the right arrow's column
        EXPECT_EQ(start->childAt(p), nullptr) << "row " << y;
        QTest::mouseClick(start->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // A click that had reached the arrow would have moved the bar from its initial 30.
    EXPECT_EQ(superBar(start)->position(), 30);
    EXPECT_EQ(start->childAt(origin + QPoint(74, 11)), b);
    const QImage img = start->grab().toImage();
    // Outside the band the window's purple must show through, as the bar paints nothing there.
    EXPECT_EQ(img.pixelColor(origin + QPoint(40, 2)), QColor(128, 0, 128));
    EXPECT_EQ(img.pixelColor(origin + QPoint(40, 20)), QColor(128, 0, 128));
}

TEST_F(ProgramTest, StartWindowIconIsTheTwoSixteenColourImages)
{
    const QList<QSize> sizes = start->windowIcon().availableSizes();
    // The exact count rules out further sizes beside the two that are checked next.
    EXPECT_EQ(sizes.size(), 2);
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}
