// Check boxes: one red block with the style's squares, toggled by click and
// Space (raising event 0 after the toggle), deaf to arrows.
#include "controls_support.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace lansun::test {
namespace {

// Tests the check boxes that platform::createCheckBox makes, by grabbed pixels and by simulated
// input. makeCheckBox builds a unit record from a rectangle and a caption, creates the widget
// under a parent and connects it to a Recorder, whose list then shows which events came. The pixel
// tests split a grab by colour: fill and caption have no green or blue, so whatever has some
// belongs to the square. The input tests share the CheckBoxEvents fixture, where a button holds
// the focus first, so that a move of the focus to the box can be seen.
struct FeatureBox {
    const char* caption;
    int top;
    int height;
};

// The feature panel's check boxes, top to bottom.
const FeatureBox kFeatureBoxes[] = {
    {"刷英雄武器", 96, 16}, {"飞天盾地", 112, 24}, {"子弹追踪", 136, 24}, {"枪枪爆头", 160, 24},
    {"方框透视", 184, 24},  {"无后坐力", 208, 16}, {"不掉血", 224, 24},   {"防追封", 248, 24},
};

// The colour keeps red in its low byte, so 0x0000ff is the QColor(255, 0, 0) that the pixel tests
// look for.
CheckBoxProperties checkProps(const char* caption, bool checked = false)
{
    CheckBoxProperties p;
    p.Caption = caption;
    p.Checked = checked;
    p.BackColor = 0x0000ff;
    return p;
}

QAbstractButton* makeCheckBox(QWidget* parent, QRect r, const char* caption, const Recorder& rec = {},
                              bool checked = false, std::uint32_t flags = kVisibleTabStop)
{
    QWidget* w = platform::createCheckBox(
        makeUnit(UnitTypeId::CheckBox, r.x(), r.y(), r.width(), r.height(), checkProps(caption, checked), flags),
        parent, rec.sink());
    // The creator returns the widget hidden, and showing the host later would not reveal it.
    w->show();
    auto* button = qobject_cast<QAbstractButton*>(w);
    EXPECT_NE(button, nullptr);
    return button;
}

// Red and black text blended over it: green and blue stay 0.
bool isRedOrCaption(const QColor& c) { return c.green() == 0 && c.blue() == 0; }

TEST(CheckBox, EightBoxesMakeOneRedBlockWithTheSquaresDownItsLeft)
{
    Host host;
    // The rows abut, as each top is the previous top plus its height: 96 + 16 = 112, 112 + 24 =
    // 136, and so on to 248 + 24 = 272.
    for (const FeatureBox& b : kFeatureBoxes)
        makeCheckBox(host.widget(), QRect(336, b.top, 80, b.height), b.caption);
    host.show();
    const QImage window = grabImage(host.widget());
    keepGrab(window, "check_boxes_window");
    // The crop leaves 6 pixels of window around the block on each side.
    keepGrab(window.copy(330, 90, 92, 188), "check_boxes_block");
    const QColor purple(0x80, 0x00, 0x80);

    for (const FeatureBox& b : kFeatureBoxes) {
        SCOPED_TRACE(b.caption);
        // The copy has its own origin, so the checks below are in box coordinates and left 0 means
        // flush with the box's edge.
        const QImage box = window.copy(336, b.top, 80, b.height);
        // The square: what is neither red nor caption.
        const QRect square = extent(box, [](const QColor& c) { return !isRedOrCaption(c); });
        ASSERT_FALSE(square.isEmpty());
        EXPECT_EQ(square.left(), 0);
        EXPECT_EQ(square.width(), square.height());
        EXPECT_GE(square.width(), 11);
        // Integer halves are compared with a pixel of slack: a 13-pixel square in a 24-pixel box
        // should start near (24 - 13) / 2 = 5.
        EXPECT_NEAR(square.top(), (b.height - square.height()) / 2, 1);
        EXPECT_EQ(box.pixelColor(square.center()), QColor(Qt::white)); // unticked
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                // Colour fringes on the glyphs or a stray frame line would fail here; ASSERT
                // leaves the test at the first bad pixel.
                if (!square.contains(x, y)) {
                    ASSERT_TRUE(isRedOrCaption(box.pixelColor(x, y))) << x << "," << y;
                }
            }
        // The caption: black, right of the square, centred in the height, one line.
        const QRect right(square.right() + 1, 0, 80 - square.right() - 1, b.height);
        const auto ink = [](const QColor& c) { return c != QColor(255, 0, 0); };
        const QRect caption = extent(box.copy(right), ink);
        EXPECT_EQ(textLines(caption), 1);
        // Top plus bottom is twice the middle, so a centred caption in 24 rows gives about 23; a
        // slack of 3 allows one and a half rows.
        EXPECT_NEAR(caption.top() + caption.bottom(), b.height - 1, 3);
        // The ink above counts even the faintest blend, so this asks for really dark pixels as
        // well.
        EXPECT_TRUE(!extent(box.copy(right), isDark).isEmpty());
    }
    // 80 x 176 of red without a gap, purple above and below.
    for (int y = 96; y < 272; ++y)
        EXPECT_EQ(window.pixelColor(415, y), QColor(255, 0, 0)) << y;
    EXPECT_EQ(window.pixelColor(380, 95), purple);
    EXPECT_EQ(window.pixelColor(380, 272), purple);
}

class CheckBoxEvents : public testing::Test {
protected:
    // The button gets the focus after the host is shown, because setFocus takes hold at once only
    // in an active window.
    void SetUp() override
    {
        box = makeCheckBox(host.widget(), QRect(336, 112, 80, 24), "飞天盾地", rec);
        ButtonProperties bp;
        bp.Caption = "开始杀虐";
        other = platform::createButton(makeUnit(UnitTypeId::Button, 336, 280, 80, 32, bp), host.widget(), {});
        other->show();
        host.show();
        other->setFocus(Qt::OtherFocusReason);
    }

    Host host;
    Recorder rec;
    // Both widgets are children of the host's widget, which deletes them; the fixture just points
    // at them.
    QAbstractButton* box = nullptr;
    QWidget* other = nullptr;
};

TEST_F(CheckBoxEvents, ClickAnywhereTogglesFocusesAndRaisesEventZeroAfterTheToggle)
{
    std::vector<bool> seen;
    // The state the box has when its event comes.
    QObject::connect(box, &QAbstractButton::clicked, box, [&] { seen.push_back(box->isChecked()); });
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 12)); // on the square
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->hasFocus());
    // Column 77 of 80 shows that the whole rectangle takes the click, not just the square and the
    // caption.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(77, 3)); // red beyond the caption
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(*rec, (std::vector<int>{0, 0}));
    // A signal sent before the toggle would give false, true instead.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(CheckBoxEvents, ReleaseOutsideTheBoxTogglesNothing)
{
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(30, 12));
    // Row 40 is below the 24-pixel box, so the press never becomes a click.
    QTest::mouseMove(box, QPoint(30, 40));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(rec->empty());
}

TEST_F(CheckBoxEvents, SpaceTogglesAndArrowsDoNothing)
{
    // A neighbour that arrow navigation between buttons would move to.
    QWidget neighbour(host.widget());
    // A widget that is hidden or refuses the focus would be passed over, and the arrow test would
    // then prove nothing.
    neighbour.setFocusPolicy(Qt::StrongFocus);
    neighbour.setGeometry(0, 0, 10, 10);
    neighbour.show();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(*rec, std::vector<int>{0});
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        // The event is sent by hand so that its accepted flag can be read. An ignored key goes on
        // to the parents, so false means that none of them took it either.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
        QTest::keyClick(box, key);
        EXPECT_TRUE(box->hasFocus()) << key;
    }
    EXPECT_TRUE(box->isChecked());
    // The single event is the one from Space.
    EXPECT_EQ(rec->size(), 1u);
}

TEST_F(CheckBoxEvents, FocusMarkLiesAroundTheCaption)
{
    // Taken while the button has the focus, for comparison with the focused grab.
    const QImage plain = grabImage(box);
    box->setFocus(Qt::OtherFocusReason);
    const QImage focused = grabImage(box);
    keepGrab(focused, "check_box_focused");
    // A null QRect united with a pixel becomes that pixel's rectangle, so diff grows into the
    // bounding box of the changed pixels.
    QRect diff;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != focused.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    ASSERT_FALSE(diff.isEmpty());
    // Not on the square, and around the caption's ink.
    const QRect square = extent(plain, [](const QColor& c) { return !isRedOrCaption(c); });
    const QRect right(square.right() + 1, 0, 80 - square.right() - 1, 24);
    // Moved back from strip to box coordinates, to be comparable with diff.
    const QRect caption = extent(plain.copy(right), isDark).translated(right.topLeft());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GT(diff.left(), square.right());
    // The glyphs may reach one row past the line the mark surrounds.
    EXPECT_TRUE(diff.adjusted(-1, -1, 1, 1).contains(caption));
}

TEST(CheckBox, CheckedStartsTickedWithoutAnEvent)
{
    Host host;
    Recorder rec;
    QAbstractButton* ticked = makeCheckBox(host.widget(), QRect(336, 112, 80, 24), "飞天盾地", rec, true);
    QAbstractButton* plain = makeCheckBox(host.widget(), QRect(336, 136, 80, 24), "飞天盾地");
    host.show();
    EXPECT_TRUE(ticked->isChecked());
    EXPECT_FALSE(plain->isChecked());
    // The initial state comes from the record and is no user action, so the connected recorder
    // stays empty.
    EXPECT_TRUE(rec->empty());
    const QImage image = grabImage(ticked);
    keepGrab(image, "check_box_ticked");
    // A dark mark inside the square.
    EXPECT_FALSE(extent(image.copy(2, 7, 9, 9), isDark).isEmpty());
    // Caption and size are the same, so equal images would mean that the tick is not drawn.
    EXPECT_NE(image, grabImage(plain));
}

TEST(CheckBox, DisabledBoxIgnoresClicksAndSpace)
{
    Host host;
    Recorder rec;
    QAbstractButton* box =
        makeCheckBox(host.widget(), QRect(336, 112, 80, 24), "飞天盾地", rec, false, kVisibleTabStop | FlagDisabled);
    host.show();
    // The same point ticks an enabled box in the click test.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 12));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(rec->empty());
    const QImage image = grabImage(box);
    keepGrab(image, "check_box_disabled");
    // The greyed square in the button face, not in the window's purple.
    EXPECT_EQ(image.pixelColor(6, 12), buttonFace());
}

TEST(CheckBox, TooWideCaptionBreaksWithinTheHeight)
{
    Host host;
    // Ten characters of 12 pixels need 120, more than the 80-pixel box has, while two 12-pixel
    // lines fit into 32 rows.
    QAbstractButton* box = makeCheckBox(host.widget(), QRect(0, 0, 80, 32), "刷英雄武器刷英雄武器");
    host.show();
    const QImage image = grabImage(box);
    keepGrab(image, "check_box_wrapped");
    const QRect square = extent(image, [](const QColor& c) { return !isRedOrCaption(c); });
    const QRect right(square.right() + 1, 0, 80 - square.right() - 1, 32);
    const QRect ink =
        extent(image.copy(right), [](const QColor& c) { return c != QColor(255, 0, 0); }).translated(right.topLeft());
    EXPECT_EQ(textLines(ink), 2);
    EXPECT_NEAR(ink.top() + ink.bottom(), 31, 3);
}

} // namespace
} // namespace lansun::test
