// Labels: opaque boxes in their back colour, captions cut off at the edge,
// placed by the alignment codes.
#include "controls_support.h"

#include <gtest/gtest.h>

namespace lansun::test {
namespace {

// Tests the labels that platform::createLabel makes, almost entirely by their pixels. makeLabel
// builds the record, creates the label and shows it; the tests then grab it, or the window around
// it, and measure the ink, meaning the pixels that differ from the fill. From the ink's bounds
// they read where the caption starts, where it is cut and how many lines it has. The expected
// numbers rest on a font with 12-pixel characters, so four of them are 48 wide.
QWidget* makeLabel(QWidget* parent, QRect r, const char* caption, Colour back = kButtonFace, int hAlign = 0,
                   int vAlign = 1, bool wrap = false)
{
    LabelProperties p;
    p.Caption = caption;
    p.BackColor = back;
    // The codes come as plain numbers so that a test can loop over them: 0, 1, 2 are left, centre,
    // right here and top, middle, bottom for VAlign.
    p.HAlign = static_cast<HAlign>(hAlign);
    p.VAlign = static_cast<VAlign>(vAlign);
    p.WordWrap = wrap;
    QWidget* w = platform::createLabel(makeUnit(UnitTypeId::Label, r.x(), r.y(), r.width(), r.height(), p, FlagVisible),
                                       parent, {});
    w->show();
    return w;
}

// Black text over a fill: every channel at or below the fill's.
bool isInkOver(const QColor& c, const QColor& fill)
{
    // Blending black into a fill can only lower its channels. Over red (255, 0, 0), a pixel of
    // (128, 0, 0) is ink, while (128, 10, 0) is not, and neither is the fill itself.
    return c != fill && c.red() <= fill.red() && c.green() <= fill.green() && c.blue() <= fill.blue();
}

// Counts any pixel unlike the fill, whatever its colour; isInkOver is the check on the colour.
QRect inkExtent(const QImage& image, const QColor& fill)
{
    return extent(image, [&](const QColor& c) { return c != fill; });
}

struct StartLabel {
    const char* caption;
    QRect rect;
};

TEST(Label, StartWindowLabelsAreButtonFaceBoxesWithBlackTextOnPurple)
{
    // The same caption length in boxes of 56 and 80 pixels shows that the text keeps to the left
    // edge and does not follow the width.
    const StartLabel labels[] = {{"速度调节", QRect(336, 8, 56, 16)}, {"准星颜色", QRect(336, 48, 80, 16)}};
    Host host;
    for (const StartLabel& l : labels)
        makeLabel(host.widget(), l.rect, l.caption);
    host.show();
    const QImage window = grabImage(host.widget());
    keepGrab(window, "label_start_window");
    const QColor face = buttonFace();
    const QColor purple(0x80, 0x00, 0x80);

    for (const StartLabel& l : labels) {
        SCOPED_TRACE(l.caption);
        // Cut from the window's grab rather than grabbed from the label, so window colour showing
        // through would be seen.
        const QImage box = window.copy(l.rect);
        // A box without any text would pass the pixel check below, so dark ink has to be found as
        // well.
        bool darkInk = false;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const QColor c = box.pixelColor(x, y);
                ASSERT_TRUE(c == face || isInkOver(c, face)) << x << "," << y << " " << qPrintable(c.name());
                darkInk = darkInk || isDark(c);
            }
        EXPECT_TRUE(darkInk);
        // The caption is 48 pixels wide, from the left edge, centred in the height.
        const QRect ink = inkExtent(box, face);
        EXPECT_LE(ink.left(), 1);
        EXPECT_LE(ink.right(), 47);
        // The text covers columns 0 to 47; the last glyph may leave up to three of them blank.
        EXPECT_GE(ink.right(), 44);
        EXPECT_NEAR(ink.center().y(), 8, 2);
        // Nothing of the window shows in the box, and the box stops at its rectangle.
        const QRect ring = l.rect.adjusted(-1, -1, 1, 1);
        for (const QPoint p : {ring.topLeft(), ring.topRight(), ring.bottomLeft(), ring.bottomRight(),
                               QPoint(ring.right(), ring.center().y()), QPoint(ring.center().x(), ring.bottom())})
            EXPECT_EQ(window.pixelColor(p), purple) << p.x() << "," << p.y();
    }
}

TEST(Label, NoticeWindowRedLabelCannotBeToldFromTheRedWindow)
{
    const QColor red(255, 0, 0);
    Host host(red, QSize(304, 152));
    // The label reaches the window's right edge, as 8 + 296 = 304.
    QWidget* label = makeLabel(host.widget(), QRect(8, 8, 296, 32), "请进入QQ群更新最新版本进行游戏.更多交流.更多精彩",
                               0x0000ff);
    host.show();
    const QImage box = grabImage(label);
    keepGrab(box, "label_notice_red");
    // 288 pixels of text in a 296-pixel box: ends before the edge, on one line.
    const QRect ink = inkExtent(box, red);
    EXPECT_LE(ink.right(), 288);
    EXPECT_GE(ink.right(), 280);
    // The 32 rows have room for two 12-pixel lines, so a single band shows that the caption did
    // not wrap.
    EXPECT_EQ(rowBands(box, box.rect(), [&](const QColor& c) { return c != red; }).size(), 1u);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QColor c = box.pixelColor(x, y);
            ASSERT_TRUE(c == red || isInkOver(c, red)) << x << "," << y;
        }
}

TEST(Label, TooLongCaptionIsCutAtTheEdgeWithoutEllipsisOrSecondLine)
{
    Host host;
    const char* caption = "请进入QQ群更新最新版本";
    QWidget* narrow = makeLabel(host.widget(), QRect(0, 0, 30, 16), caption);
    QWidget* wide = makeLabel(host.widget(), QRect(0, 40, 200, 16), caption);
    host.show();
    const QImage cut = grabImage(narrow);
    // Both labels start the line at their left edge, so the first 30 columns must match; an
    // ellipsis in the narrow one would break the equality.
    const QImage whole = grabImage(wide).copy(0, 0, 30, 16);
    keepGrab(cut, "label_cut");
    // The narrow box shows exactly the beginning of the line, however it ends.
    EXPECT_EQ(cut, whole);
    // The third character is cut through at the edge.
    const QColor face = buttonFace();
    // The third character covers columns 24 to 35 and the box ends at 29. Ink in 28 or 29 shows
    // that the character is cut, not dropped.
    bool inkInLastColumns = false;
    for (int y = 0; y < 16; ++y)
        inkInLastColumns = inkInLastColumns || cut.pixelColor(28, y) != face || cut.pixelColor(29, y) != face;
    EXPECT_TRUE(inkInLastColumns);
}

TEST(Label, AlignmentCodesPlaceTheCaption)
{
    // 48-pixel caption, 12-pixel line, in an 80 x 40 box: offsets 0/16/32 and 0/14/28.
    Host host;
    const QColor face = buttonFace();
    // Set in the first pass, where h and v are both 0. Measuring against it cancels the blank
    // margin around the glyphs.
    QRect reference;
    for (int v = 0; v <= 2; ++v)
        for (int h = 0; h <= 2; ++h) {
            SCOPED_TRACE(testing::Message() << "h " << h << " v " << v);
            QWidget* w = makeLabel(host.widget(), QRect(0, 0, 80, 40), "准星颜色", kButtonFace, h, v);
            const QRect ink = inkExtent(grabImage(w), face);
            delete w;
            ASSERT_FALSE(ink.isEmpty());
            if (h == 0 && v == 0)
                reference = ink;
            // One step is half the free width, (80 - 48) / 2 = 16.
            EXPECT_EQ(ink.left() - reference.left(), 16 * h);
            // One step is half the free height, (40 - 12) / 2 = 14.
            EXPECT_EQ(ink.top() - reference.top(), 14 * v);
            // An equal width means that no placement cuts the caption.
            EXPECT_EQ(ink.width(), reference.width());
        }
}

TEST(Label, WordWrapRunsFromTheTopOverSeveralLines)
{
    Host host;
    const QColor face = buttonFace();
    const char* caption = "点击下方确定按钮进入QQ群.进游戏杀虐吧";
    const auto isInk = [&](const QColor& c) { return c != face; };

    // 222 pixels of text in 80: three lines.
    const QImage wrapped = grabImage(makeLabel(host.widget(), QRect(0, 0, 80, 60), caption, kButtonFace, 0, 2, true));
    keepGrab(wrapped, "label_wrapped");
    const QRect ink = extent(wrapped, isInk);
    EXPECT_EQ(textLines(ink), 3);
    EXPECT_LE(ink.top(), 2); // from the top, whatever VAlign says

    // The same caption in the same size without wrapping stays on one line, so the breaks above
    // come from WordWrap.
    const QImage single = grabImage(makeLabel(host.widget(), QRect(0, 100, 80, 60), caption));
    EXPECT_EQ(textLines(extent(single, isInk)), 1);
}

TEST(Label, BackColourFollowsThePaletteAtEachPaint)
{
    Host host;
    QWidget* label = makeLabel(host.widget(), QRect(336, 8, 56, 16), "速度调节");
    host.show();
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    // The label already exists at this point, so the new colour shows up only if kButtonFace is
    // looked up while painting.
    changed.setColor(QPalette::Button, QColor(0, 200, 0));
    QApplication::setPalette(changed);
    const QImage box = grabImage(label);
    // The palette belongs to the whole application, so it is put back before the checks and later
    // tests see the usual one.
    QApplication::setPalette(saved);
    // Column 54 lies right of the 48-pixel caption, so this is bare background.
    EXPECT_EQ(box.pixelColor(54, 1), QColor(0, 200, 0));
    EXPECT_EQ(grabImage(label).pixelColor(54, 1), buttonFace());
}

TEST(Label, ClickNeitherFocusesNorChangesIt)
{
    Host host;
    QWidget* label = makeLabel(host.widget(), QRect(336, 8, 56, 16), "速度调节");
    ButtonProperties bp;
    bp.Caption = "开始杀虐";
    QWidget* button = platform::createButton(makeUnit(UnitTypeId::Button, 336, 280, 80, 32, bp), host.widget(), {});
    button->show();
    host.show();
    // The focus must be somewhere else first, or a click that took it could not be noticed.
    button->setFocus(Qt::OtherFocusReason);
    const QImage before = grabImage(label);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(grabImage(label), before);
}

} // namespace
} // namespace lansun::test
