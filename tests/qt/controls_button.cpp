// Buttons: click and Space raise event 0, Enter and arrows never do; default
// push buttons keep their heavier frame; captions wrap.
#include "controls_support.h"

#include <QDialog>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace lansun::test {
namespace {

// Sets just caption and type; the other properties keep the defaults of ButtonProperties.
ButtonProperties buttonProps(const char* caption, ButtonType type = ButtonType::Default)
{
    ButtonProperties p;
    p.Caption = caption;
    p.ButtonType = type;
    return p;
}

// Creates the button through platform::createButton from a unit record, so the flags and
// properties take effect as they do there. The parent owns the result. It is shown explicitly
// because a child added to an already visible window stays hidden otherwise.
QWidget* makeButton(QWidget* parent, QRect r, const char* caption, ButtonType type = ButtonType::Default,
                    const Recorder& rec = {}, std::uint32_t flags = kVisibleTabStop)
{
    QWidget* w = platform::createButton(
        makeUnit(UnitTypeId::Button, r.x(), r.y(), r.width(), r.height(), buttonProps(caption, type), flags), parent,
        rec.sink());
    w->show();
    return w;
}

// All three channels have to be below 150, which also catches the softened edges of glyphs but not
// the light button face.
bool isCaptionInk(const QColor& c) { return c.red() < 150 && c.green() < 150 && c.blue() < 150; }

// The caption's ink inside the bevel (whose dark edges would count as ink).
QRect captionInk(const QImage& image, const QRect& part)
{
    // Clips the part to the area four pixels inside the image. The extent is found within the
    // copy, so it is shifted back: a hit at (0, 0) there is (4, 4) in the image when the part
    // starts at its corner.
    const QRect inside = part & image.rect().adjusted(4, 4, -4, -4);
    return extent(image.copy(inside), isCaptionInk).translated(inside.topLeft());
}

// Two buttons on one host, of which only the first reports to the recorder; the second is a place
// for the focus to come from.
class ButtonEvents : public testing::Test {
protected:
    void SetUp() override
    {
        button = makeButton(host.widget(), QRect(0, 232, 80, 48), "加入QQ群一起开黑", ButtonType::Default, rec);
        other = makeButton(host.widget(), QRect(0, 288, 80, 32), "软件开发学习");
        host.show();
    }

    Host host;
    Recorder rec;
    QWidget* button = nullptr;
    QWidget* other = nullptr;
};

TEST_F(ButtonEvents, ClickRaisesEventZeroOnceAndTakesTheFocus)
{
    // The focus starts on the other button, so the first one can only have it afterwards through
    // the click.
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 24));
    EXPECT_EQ(*rec, std::vector<int>{0});
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(ButtonEvents, ReleaseOutsideTheButtonRaisesNothing)
{
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 24));
    // The button is 48 pixels high, so y = 70 is below it: the drag leaves the button before the
    // release.
    QTest::mouseMove(button, QPoint(40, 70));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 70));
    EXPECT_TRUE(rec->empty());
}

// Each full key click counts once, not once for the press and again for the release, so two of
// them give two events.
TEST_F(ButtonEvents, SpaceOnTheFocusedButtonRaisesEventZeroOnce)
{
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(*rec, std::vector<int>{0});
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(rec->size(), 2u);
}

TEST_F(ButtonEvents, EnterAndArrowsAreLeftToTheWindow)
{
    button->setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        // A bare press is sent first because keyClick does not tell whether the key was accepted.
        // It has to stay unaccepted so that the window can handle it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        EXPECT_FALSE(press.isAccepted());
        QTest::keyClick(button, key);
        // Qt's buttons can move the focus to a neighbour on arrow keys, which would take that
        // decision away from the window.
        EXPECT_TRUE(button->hasFocus());
    }
    EXPECT_TRUE(rec->empty());
}

TEST(Button, EnterDoesNotClickItEvenInADialog)
{
    // A dialog makes push buttons auto-default, which would click on Enter.
    QDialog dialog;
    dialog.resize(200, 100);
    Recorder rec;
    QWidget* button = makeButton(&dialog, QRect(10, 10, 80, 32), "确定", ButtonType::Default, rec);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Key input follows the active window, so the test waits for it; otherwise an empty record
    // might only mean that the keys got nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_TRUE(rec->empty());
}

TEST(Button, DisabledButtonRaisesNothingAndLooksGreyed)
{
    Host host;
    Recorder rec;
    QWidget* button = makeButton(host.widget(), QRect(0, 112, 80, 32), "客服在线", ButtonType::Default, rec,
                                 kVisibleTabStop | FlagDisabled);
    // A twin with the same caption and size, so the images can differ only through the disabled
    // state.
    QWidget* enabled = makeButton(host.widget(), QRect(0, 152, 80, 32), "客服在线");
    host.show();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 16));
    // A disabled widget does not take the focus, so neither this nor the key after it may have an
    // effect.
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_TRUE(rec->empty());
    EXPECT_FALSE(button->hasFocus());
    const QImage grey = grabImage(button);
    keepGrab(grey, "button_disabled");
    EXPECT_NE(grey, grabImage(enabled));
    // No caption pixel as dark as enabled text.
    EXPECT_TRUE(rowBands(grey, grey.rect().adjusted(4, 4, -4, -4), isDark).empty());
}

// The type alone decides about the heavier frame. Both buttons are checked with the focus on
// either of them, so a frame that followed the focus would show up.
TEST(Button, DefaultPushButtonKeepsItsHeavierFrameWhateverHasTheFocus)
{
    Host host;
    QWidget* defaultButton =
        makeButton(host.widget(), QRect(0, 112, 80, 32), "岚隼辅助顶级客服", ButtonType::Default);
    QWidget* normal = makeButton(host.widget(), QRect(0, 152, 80, 32), "进入QQ群咨询", ButtonType::Normal);
    host.show();
    const QColor shadow = QApplication::palette().color(QPalette::Shadow);
    // The outermost pixel is enough to tell the frames apart, as only the heavier one puts the
    // shadow colour there.
    const auto outerCorner = [](QWidget* w) { return grabImage(w).pixelColor(0, 0); };

    normal->setFocus(Qt::OtherFocusReason);
    keepGrab(grabImage(normal), "button_normal_focused");
    keepGrab(grabImage(defaultButton), "button_default_unfocused");
    EXPECT_EQ(outerCorner(defaultButton), shadow);
    EXPECT_NE(outerCorner(normal), shadow); // focus does not make a normal button default

    defaultButton->setFocus(Qt::OtherFocusReason);
    keepGrab(grabImage(defaultButton), "button_default_focused");
    EXPECT_EQ(outerCorner(defaultButton), shadow);
    EXPECT_NE(outerCorner(normal), shadow);

    // The frame closes at the far edges too: no pixel of the window shows.
    EXPECT_EQ(grabImage(defaultButton).pixelColor(79, 31), shadow);
    for (QWidget* w : {defaultButton, normal})
        EXPECT_TRUE(extent(grabImage(w), [](const QColor& c) { return c == QColor(0x80, 0x00, 0x80); }).isEmpty());
}

// Both buttons have the same caption and size, so their images are equal except for the focus
// mark, and moving the focus has to swap the two images exactly.
TEST(Button, FocusMarkShowsOnlyOnTheFocusedButton)
{
    Host host;
    QWidget* a = makeButton(host.widget(), QRect(0, 112, 80, 32), "客服在线");
    QWidget* b = makeButton(host.widget(), QRect(0, 152, 80, 32), "客服在线");
    host.show();
    a->setFocus(Qt::OtherFocusReason);
    const QImage focused = grabImage(a);
    EXPECT_NE(focused, grabImage(b));
    b->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(grabImage(b), focused);
    EXPECT_NE(grabImage(a), focused);
}

// One caption, the button size it is tried in and the number of text lines expected there.
struct WrapCase {
    const char* caption;
    QSize size;
    std::size_t lines;
};

TEST(Button, CaptionWiderThanTheButtonBreaksOntoFurtherLinesCentred)
{
    const WrapCase cases[] = {
        {"加入QQ群一起开黑", QSize(80, 48), 2}, // 96 pixels in 80
        {"看辅助游戏效果视频请点击", QSize(184, 40), 1},
        {"软件开发学习", QSize(80, 32), 1},
        {"最新版下载", QSize(80, 32), 1},
        {"客服QQ：0123456789", QSize(152, 24), 1},
    };
    Host host;
    host.show();
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget* w = makeButton(host.widget(), QRect(QPoint(0, 0), c.size), c.caption);
        const QImage image = grabImage(w);
        keepGrab(image, (std::string("button_wrap_") + std::to_string(c.size.width()) + "x"
                         + std::to_string(c.size.height()) + "_" + std::to_string(c.lines))
                            .c_str());
        // Removed as soon as its image is taken, since the next button is placed at the same spot.
        delete w;
        const QRect ink = captionInk(image, image.rect());
        // For centred ink the first and last row add up to the height minus 1: rows 8 to 39 of 48
        // give 47. The tolerance of 4 in the sum allows a shift of two pixels.
        ASSERT_EQ(textLines(ink), static_cast<int>(c.lines));
        // The block is centred in the height, each line in the width.
        EXPECT_NEAR(ink.top() + ink.bottom(), image.height() - 1, 4);
        // Each half is checked on its own. A single line is cut through the middle by this, and
        // both pieces still have to be centred in the width.
        const int half = image.height() / 2;
        const QRect top = captionInk(image, QRect(0, 0, image.width(), half));
        const QRect bottom = captionInk(image, QRect(0, half, image.width(), image.height() - half));
        EXPECT_NEAR(top.left() + top.right(), image.width() - 1, 4);
        EXPECT_NEAR(bottom.left() + bottom.right(), image.width() - 1, 4);
        if (c.lines == 2) {
            // One line in each half ("加入QQ群一起" over "开黑"), clear of the
            // row where a glyph may overhang its line.
            const QRect first = captionInk(image, QRect(0, 0, image.width(), half - 1));
            // At height 48 the halves leave out rows 23 and 24, so the first covers 0 to 22 and
            // the second 25 to 47.
            const QRect second = captionInk(image, QRect(0, half + 1, image.width(), image.height() - half - 1));
            ASSERT_FALSE(first.isEmpty());
            ASSERT_FALSE(second.isEmpty());
            // With 12 pixels for a Chinese character and 6 for a Latin letter, which add up to the
            // 96 above, the lines are 72 and 24 wide, and 72 is more than twice 24. A break in the
            // middle of the caption would fail.
            EXPECT_GT(first.width(), 2 * second.width());
        }
    }
}

} // namespace
} // namespace lansun::test
