// StartWindow closed from outside while the colour dialog's nested loop runs
// beneath it: the window, the picker, the palette and the dialog go away
// inside that loop, and every frame the loop returns to must notice.
#include "program_fixture.h"
#include "picker_and_bar_support.h"

#include "platform/controls/color_picker.h"

#include <QColorDialog>
#include <QPointer>

using namespace lansun;
using namespace lansun::test;

TEST_F(ProgramTest, ClosingStartWindowWhileTheColourDialogRuns)
{
    auto* picker = qobject_cast<platform::ColorPicker*>(control(start, "颜色选择器1"));
    ASSERT_TRUE(picker);
    platform::test::clickAt(picker, QPoint(40, 12));
    platform::ColourPalettePopup* popup = picker->palettePopup();
    ASSERT_TRUE(popup);
    const palette::Box more = palette::Layout::more();
    const QPoint at(more.x + more.width / 2, more.y + more.height / 2);
    platform::test::moveTo(popup, at);

    // Once the dialog is up, a close request reaches StartWindow as the
    // window manager would send it; the dialog's loop is left running.
    QPointer<QColorDialog> dialog;
    bool closed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            dialog = d;
            closed = platform::runtime().loadedWindow(kStart)->close();
        }
    });
    poll.start();
    QPointer<platform::LiveWindow> alive(start);
    platform::test::clickAt(popup, at);

    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; })) << "the dialog did not come up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }));
    EXPECT_FALSE(dialog) << "the dialog went with its window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window(kStart), nullptr);
    EXPECT_TRUE(links.empty());
}
