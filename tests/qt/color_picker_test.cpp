// The colour picker and its palette on a purple window: the face, opening
// by the mouse only, choosing, cancelling, the marks, the keys, the colour
// dialog (through its seam) and the palette's place on the screen.
#include "picker_and_bar_support.h"

#include "platform/controls/color_picker.h"
#include "windows/ids.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lansun::platform {
namespace {

using palette::kMoreColours;
using palette::kNoEntry;
using palette::Layout;

// Halves are cut to whole pixels: the 18-pixel cells give an offset of 9, well inside the entry,
// so a pointer placed there does not depend on edge rounding.
QPoint centreOf(const palette::Box& b)
{
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// The three shades are read from the application palette at each call, so the pixel comparisons
// follow whatever style and palette the test run uses instead of fixed colours.
QColor face() { return QApplication::palette().color(QPalette::Button); }
QColor shadow() { return QApplication::palette().color(QPalette::Dark); }
QColor light() { return QApplication::palette().color(QPalette::Light); }

// Shows one picker on a host window and replaces the colour dialog with a function that records
// its arguments and returns a prepared answer. Tests drive the picker by mouse and keys, then
// check its colour, its palette and the recorded events.
class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<test::PurpleHost>();
        // The host is the picker's parent and deletes it, so the plain pointer stays valid only as
        // long as the host does.
        picker = new ColorPicker(ColorPickerProperties{}, host.get(), [this](std::int32_t e) { events.push_back(e); },
                                 [this](QWidget* owner, Colour initial) {
                                     dialogOwner = owner;
                                     dialogInitial = initial;
                                     // The owner's window type and visibility are taken during the
                                     // call, because the palette closes once the dialog has
                                     // answered and later readings would say nothing about the
                                     // time it waited.
                                     dialogOwnerWasPopup = owner->windowType() == Qt::Popup;
                                     dialogOwnerVisible = owner->isVisible();
                                     // Runs before the answer is returned, so a test can make
                                     // something happen while the palette is still waiting for the
                                     // dialog.
                                     if (duringDialog)
                                         duringDialog();
                                     return dialogAnswer;
                                 });
        // Picker-local columns run from 0 to 79 and rows from 0 to 23; the tests' click at (40,
        // 12) is the middle, and y = 24 is the first row below the picker.
        picker->setGeometry(336, 64, 80, 24);
        host->showAndWait();
        host->activateWindow();
    }

    // Opens the palette with a full click, since the press alone does not open it. The result is
    // null when the click did not open one, so callers have to check it before use.
    ColourPalettePopup* open()
    {
        test::clickAt(picker, QPoint(40, 12));
        ColourPalettePopup* popup = picker->palettePopup();
        if (popup)
            (void)QTest::qWaitForWindowExposed(popup);
        return popup;
    }

    // Destroys what deleteLater left, so that a destroyed pop-up shows as null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Moves to the entry before clicking, because a release inside the palette takes the
    // highlighted entry and not the place under the pointer. The ASSERT leaves only this helper; a
    // calling test continues and has to notice the failure by its own checks.
    void chooseEntry(int entry)
    {
        ColourPalettePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        // The dialog entry has a box of its own and is no cell, so its number must not be passed
        // to cell().
        const QPoint at = centreOf(entry == kMoreColours ? Layout::more() : Layout::cell(entry));
        test::moveTo(popup, at);
        test::clickAt(popup, at);
    }

    std::unique_ptr<test::PurpleHost> host;
    ColorPicker* picker = nullptr;
    std::vector<int> events;
    // Empty stands for a cancelled dialog, which is also what a test gets that sets no answer.
    std::optional<Colour> dialogAnswer;
    QWidget* dialogOwner = nullptr;
    // The records start with values that the tests do not expect, so a dialog that was never
    // called fails the checks instead of passing by default.
    Colour dialogInitial = 0xdeadbeef;
    bool dialogOwnerWasPopup = true;
    bool dialogOwnerVisible = false;
    std::function<void()> duringDialog;
};

// Checks the closed picker by single pixels of a grabbed image, at places derived from
// swatchRect() and arrowRect(), so the test fixes the rules of the layout and not the exact width
// of the swatch.
TEST_F(ColorPickerTest, FaceShowsABlackSwatchOnWhiteAndAnArrowStrip)
{
    EXPECT_EQ(picker->colour(), 0x000000u);
    const QImage img = picker->grab().toImage();
    const QRect swatch = picker->swatchRect();
    const QRect arrow = picker->arrowRect();
    // The sunken edge takes two pixels on each side: of columns 0 to 79 the strip may reach 77,
    // and of rows 0 to 23 it fills 2 to 21.
    EXPECT_EQ(arrow.right(), 77);
    EXPECT_EQ(arrow.top(), 2);
    EXPECT_EQ(arrow.bottom(), 21);
    // The swatch has to leave at least one white column on either side: column 2 on the left, and
    // swatch.right() + 1 before the strip on the right. The margin pixels sampled below rely on
    // this.
    EXPECT_GT(swatch.left(), 2);
    EXPECT_LT(swatch.right(), arrow.left() - 1);
    EXPECT_EQ(img.pixelColor(swatch.center()), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(swatch.topLeft()), QColor(Qt::black)); // the outline
    // The white face: inside the sunken edge and in the margin around the swatch.
    for (const QPoint at : {QPoint(2, 2), QPoint(2, 21), QPoint(swatch.left() - 1, swatch.center().y()),
                            QPoint(swatch.right() + 1, swatch.center().y()),
                            QPoint(swatch.center().x(), swatch.bottom() + 1)})
        EXPECT_EQ(img.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
    EXPECT_NE(img.pixelColor(0, 0), QColor(Qt::white)); // the sunken edge
    // Three pixels in from the strip's corner lies past its raised edge and still clear of the
    // glyph in the middle.
    EXPECT_EQ(img.pixelColor(arrow.left() + 3, arrow.top() + 3), face());
    // The arrow glyph is drawn in the strip's middle.
    bool glyph = false;
    // Scans rows 6 to 17 of the middle column, which keeps the strip's own edges out of the
    // search. One pixel in the text colour is enough, so the shape of the arrow stays free.
    for (int y = arrow.top() + 4; y < arrow.bottom() - 3; ++y)
        glyph |= img.pixelColor(arrow.center().x(), y) == QApplication::palette().color(QPalette::ButtonText);
    EXPECT_TRUE(glyph);
}

// Compares the same swatch without and with the focus. The mark inverts what lies below it, so on
// black its dots are white.
TEST_F(ColorPickerTest, FocusShowsADottedRectangleInsideTheSwatch)
{
    const QRect inner = picker->swatchRect().adjusted(2, 2, -2, -2);
    // Showing the window may already have given the picker the focus, so it is taken away before
    // the first image.
    picker->clearFocus();
    const QImage before = picker->grab().toImage();
    EXPECT_EQ(before.pixelColor(inner.topLeft()), QColor(Qt::black));
    picker->setFocus();
    ASSERT_TRUE(picker->hasFocus());
    const QImage focused = picker->grab().toImage();
    EXPECT_EQ(focused.pixelColor(inner.topLeft()), QColor(Qt::white)); // inverted over black
    // The neighbour of a white dot stays black, which tells a dotted line from a solid one; the
    // unchanged centre below shows that only the outline is drawn.
    EXPECT_EQ(focused.pixelColor(inner.left() + 1, inner.top()), QColor(Qt::black)); // dotted
    EXPECT_EQ(focused.pixelColor(inner.center()), QColor(Qt::black));
}

// Splits the click into its halves: the press takes the focus and pushes the arrow, the release
// opens the palette, and the arrow stays pushed while the palette is open.
TEST_F(ColorPickerTest, PressTakesFocusAndPushesReleaseOpens)
{
    // Only the strip is grabbed, so the focus rectangle that appears in the swatch cannot be what
    // makes the two images differ.
    const QImage up = picker->grab(picker->arrowRect()).toImage();
    test::pressAt(picker, QPoint(20, 12));
    EXPECT_TRUE(picker->hasFocus());
    EXPECT_TRUE(picker->arrowPushed());
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_NE(picker->grab(picker->arrowRect()).toImage(), up);
    test::releaseAt(picker, QPoint(-300, -30)); // wherever the pointer is
    ColourPalettePopup* popup = picker->palettePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // A window of its own that grabs nothing, so that the desktop keeps working.
    EXPECT_EQ(popup->windowType(), Qt::Tool);
    // Qt reports a window of type Popup here, and such a window would take the mouse and keys of
    // the whole program.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(popup->isActiveWindow());
    EXPECT_TRUE(picker->arrowPushed());
    EXPECT_EQ(popup->geometry().topLeft(), picker->mapToGlobal(QPoint(0, 24)));
    EXPECT_EQ(popup->size(), QSize(Layout::kWidth, Layout::kHeight));
    // Nothing is highlighted at first, although black, entry 0, is already marked as chosen:
    // highlight and mark are separate states.
    EXPECT_EQ(popup->highlighted(), kNoEntry);
    EXPECT_EQ(popup->chosenMark(), 0);
}

// Includes F4 and Alt+Down, which commonly open a drop-down list, so a picker built on combo box
// behaviour would fail here.
TEST_F(ColorPickerTest, NoKeyOpensThePalette)
{
    picker->setFocus();
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_F4, Qt::Key_Up})
        test::keyTo(picker, key);
    test::keyTo(picker, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(picker->palettePopup(), nullptr);
}

// Samples the freshly opened palette: each swatch with its outline, an empty cell, the chosen and
// a plain cell, the dialog entry and the separating line.
TEST_F(ColorPickerTest, PaletteShowsTheCellsAndMarksBlackAsChosen)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const QImage img = popup->grab().toImage();
    for (int i = 0; i < palette::kColourCount; ++i) {
        const palette::Box s = Layout::swatch(i);
        const Colour v = palette::kColours[i].value;
        // A Colour holds red in its lowest byte and blue above green: 0x0000ff gives QColor(255,
        // 0, 0). The swatch is 12 pixels wide, so +6 is inside it and +0 and +11 are its outline.
        EXPECT_EQ(img.pixelColor(s.x + 6, s.y + 6), QColor(v & 0xff, (v >> 8) & 0xff, v >> 16)) << i;
        EXPECT_EQ(img.pixelColor(s.x, s.y), shadow()) << i;
        EXPECT_EQ(img.pixelColor(s.x + 11, s.y + 11), shadow()) << i;
    }
    // The empty cells after entry 31 show the button face.
    EXPECT_EQ(img.pixelColor(centreOf(Layout::cell(33))), face());
    // Chosen: a sunken edge with a lighter background; the others plain.
    const palette::Box c0 = Layout::cell(0);
    EXPECT_EQ(img.pixelColor(c0.x, c0.y), shadow());
    // Cells are 18 pixels wide, so +17 is the last pixel. Dark at the top left and light at the
    // bottom right make the edge look sunken; a raised one has them the other way round.
    EXPECT_EQ(img.pixelColor(c0.x + 17, c0.y + 17), QApplication::palette().color(QPalette::Light));
    // Only compared as lighter than the face, which leaves the exact shade or pattern of the
    // background open.
    EXPECT_GT(img.pixelColor(c0.x + 1, c0.y + 1).lightness(), face().lightness());
    const palette::Box c1 = Layout::cell(1);
    EXPECT_EQ(img.pixelColor(c1.x, c1.y), face());
    EXPECT_EQ(img.pixelColor(c1.x + 1, c1.y + 1), face());
    // The "其它颜色..." entry: button face with dark text in its middle.
    const palette::Box more = Layout::more();
    EXPECT_EQ(img.pixelColor(more.x + 2, more.y + 2), face());
    // Counts dark pixels instead of comparing glyphs, so the check holds for different fonts as
    // long as some text is drawn.
    int dark = 0;
    for (int x = more.x; x < more.x + more.width; ++x)
        for (int y = more.y; y < more.y + more.height; ++y)
            dark += img.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 40);
    // The etched line: shadow over light.
    const palette::Box line = Layout::etchedLine();
    EXPECT_EQ(img.pixelColor(line.x + 20, line.y), shadow());
    EXPECT_EQ(img.pixelColor(line.x + 20, line.y + 1), QApplication::palette().color(QPalette::Light));
}

// Escape ends the palette without an event and releases the arrow. The key is sent to the picker's
// window, which has to pass it on to the palette.
TEST_F(ColorPickerTest, EscapeCancelsLeavingBlack)
{
    QPointer<ColourPalettePopup> popup = open();
    ASSERT_TRUE(popup);
    test::keyTo(picker, Qt::Key_Escape);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_FALSE(picker->arrowPushed());
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_TRUE(events.empty());
    // deleteLater only posts the deletion. Without this step the QPointer could still hold a
    // closed palette that is merely waiting to be destroyed.
    flushDeletes();
    EXPECT_FALSE(popup); // every ending destroys the pop-up
}

TEST_F(ColorPickerTest, ClickOutsideCancels)
{
    ASSERT_NE(open(), nullptr);
    test::clickAt(host.get(), QPoint(50, 50));
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(host->presses, 0); // the closing press does not reach the window
}

// The release of a click is what opens the palette, so if the picker took the release that follows
// the closing press, it would open a new palette at once.
TEST_F(ColorPickerTest, ClickOnThePickerWhileOpenCancelsAndDoesNotReopen)
{
    ASSERT_NE(open(), nullptr);
    test::clickAt(picker, QPoint(40, 12));
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_FALSE(picker->arrowPushed());
    EXPECT_TRUE(events.empty());
}

// Runs three kinds of click against a freshly opened palette. Each has to close it and be used up
// by that, leaving the check box, the focus and the other window as they were.
TEST_F(ColorPickerTest, ClickOnAnyWindowOfTheProgramCancelsWithoutClickingIt)
{
    auto* box = new QCheckBox(QStringLiteral("x"), host.get());
    box->setGeometry(336, 112, 80, 24);
    box->show();
    test::PurpleHost other(QPoint(600, 40), QSize(200, 100));
    other.showAndWait();
    const struct {
        const char* what;
        std::function<void()> click;
    } cases[] = {
        {"a check box", [&] { test::clickAt(box, QPoint(10, 12)); }},
        {"another window", [&] { test::clickAt(&other, QPoint(20, 20)); }},
        {"a double click on the picker",
         [&] {
             // Taken as a press on its own, the second half would open the palette again.
             test::pressAt(picker, QPoint(40, 12));
             // The double click is built by hand and sent to the native window, with window
             // coordinates, so that Qt finds the receiving widget itself as it does for real
             // input.
             QMouseEvent twice(QEvent::MouseButtonDblClick, test::inWindow(picker, QPoint(40, 12)),
                               picker->mapToGlobal(QPoint(40, 12)), Qt::LeftButton, Qt::LeftButton, {});
             QCoreApplication::sendEvent(host->windowHandle(), &twice);
             test::releaseAt(picker, QPoint(40, 12));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same picker serves all cases, so opening it again also shows that the previous click
        // left it in a usable state.
        QPointer<ColourPalettePopup> popup = open();
        ASSERT_TRUE(popup);
        c.click();
        EXPECT_EQ(picker->palettePopup(), nullptr);
        EXPECT_FALSE(picker->arrowPushed());
        flushDeletes();
        EXPECT_FALSE(popup); // destroyed once the click is over
    }
    EXPECT_FALSE(box->isChecked());
    EXPECT_NE(host->focusWidget(), box); // not even the focus moved
    EXPECT_EQ(other.presses, 0);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_TRUE(events.empty());
}

// Sends keys to both windows in turn and expects one continuous movement: Down goes from no
// highlight to the dialog entry, and the next Down wraps from there to entry 0.
TEST_F(ColorPickerTest, KeysAreThePalettesWhicheverWindowOfTheProgramTheyReach)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    test::keyTo(popup, Qt::Key_Down); // the palette's own window
    EXPECT_EQ(popup->highlighted(), kMoreColours);
    test::keyTo(picker, Qt::Key_Down); // the picker's, before the palette is active
    EXPECT_EQ(popup->highlighted(), 0);
    test::keyTo(picker, Qt::Key_Escape);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    // Once the palette is gone, the picker is still the host's focus widget, so further keys go on
    // from there.
    EXPECT_EQ(host->focusWidget(), picker);
}

// A press on an entry does not choose it yet. Dragging out to x = -40 and releasing there cancels
// without an event, whereas a release inside the palette raises one.
TEST_F(ColorPickerTest, PressInsideReleaseOutsideCancels)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const QPoint red = centreOf(Layout::cell(12));
    test::moveTo(popup, red);
    test::pressAt(popup, red);
    test::moveTo(popup, QPoint(-40, 10));
    test::releaseAt(popup, QPoint(-40, 10));
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_TRUE(events.empty());
}

// Entry 12 is red, 0x0000ff. Choosing it raises event 0 once, and the next palette carries the
// sunken mark on cell 12 while cell 0 is plain again.
TEST_F(ColorPickerTest, ChoosingRedSetsTheSwatchAndIsMarkedNextTime)
{
    chooseEntry(12);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x0000ffu);
    EXPECT_FALSE(picker->arrowPushed());
    EXPECT_EQ(events, (std::vector<int>{0}));
    const QImage img = picker->grab().toImage();
    EXPECT_EQ(img.pixelColor(picker->swatchRect().center()), QColor(255, 0, 0));

    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->chosenMark(), 12);
    const QImage pal = popup->grab().toImage();
    const palette::Box c12 = Layout::cell(12);
    EXPECT_EQ(pal.pixelColor(c12.x, c12.y), shadow());
    const palette::Box c0 = Layout::cell(0);
    EXPECT_EQ(pal.pixelColor(c0.x + 1, c0.y + 1), face());
}

// Places without an entry leave the highlight where it was, and a click there still chooses the
// highlighted entry: with 5 highlighted, a click on an empty cell sets colour 5.
TEST_F(ColorPickerTest, HoverHighlightsAndNoEntryKeepsTheHighlight)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    test::moveTo(popup, centreOf(Layout::cell(5)));
    EXPECT_EQ(popup->highlighted(), 5);
    const QImage img = popup->grab().toImage();
    const palette::Box c5 = Layout::cell(5);
    EXPECT_EQ(img.pixelColor(c5.x, c5.y), QApplication::palette().color(QPalette::Light)); // raised
    EXPECT_EQ(img.pixelColor(c5.x + 17, c5.y + 17), shadow());
    // Cell 34 lies behind the last entry, 31, but within the grid, so it has a place and no
    // colour.
    const QPoint empty = centreOf(Layout::cell(34));
    test::moveTo(popup, empty);
    test::moveTo(popup, QPoint(1, 1));
    EXPECT_EQ(popup->highlighted(), 5);
    test::clickAt(popup, empty); // released inside: the highlighted entry
    EXPECT_EQ(picker->colour(), palette::kColours[5].value);
}

// An entry can be highlighted and chosen at once. The raised edge is then the outer ring and the
// sunken edge lies one pixel inside it, so both states stay visible.
TEST_F(ColorPickerTest, HighlightOnTheChosenEntryIsDrawnAroundTheChosenMark)
{
    // The order matters because the cases share one picker: the first needs it still black, and
    // the second leaves it at 0x123456.
    const struct {
        const char* what;
        std::optional<Colour> colour; // chosen through the dialog first
        std::vector<Qt::Key> keys;
        int entry;
    } cases[] = {
        {"black", std::nullopt, {Qt::Key_Right, Qt::Key_Right}, 0},
        {"a colour of the dialog", 0x123456, {Qt::Key_Down}, kMoreColours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.colour) {
            dialogAnswer = c.colour;
            chooseEntry(kMoreColours);
            // Waits for the colour instead of comparing at once, as the dialog's answer need not
            // have arrived when the click returns. The colour is in no cell, so the mark moves to
            // the dialog entry.
            QTRY_COMPARE(picker->colour(), *c.colour);
        }
        ColourPalettePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        for (const Qt::Key key : c.keys)
            test::keyTo(picker, key);
        ASSERT_EQ(popup->highlighted(), c.entry);
        ASSERT_EQ(popup->chosenMark(), c.entry);
        const QImage img = popup->grab().toImage();
        const palette::Box b = c.entry == kMoreColours ? Layout::more() : Layout::cell(c.entry);
        // The last pixel inside the box is one less than start plus size: a cell of 18 at x ends
        // at x + 17.
        const int right = b.x + b.width - 1;
        const int bottom = b.y + b.height - 1;
        EXPECT_EQ(img.pixelColor(b.x, b.y), light()); // raised outside
        EXPECT_EQ(img.pixelColor(right, bottom), shadow());
        EXPECT_EQ(img.pixelColor(b.x + 1, b.y + 1), shadow()); // sunken inside it
        EXPECT_EQ(img.pixelColor(right - 1, bottom - 1), light());
        EXPECT_GT(img.pixelColor(b.x + 2, b.y + 2).lightness(), face().lightness());
        test::keyTo(picker, Qt::Key_Escape);
        ASSERT_EQ(picker->palettePopup(), nullptr);
    }
}

// Sends the help event directly, which spares the test the hover delay and ties the text to a
// known position.
TEST_F(ColorPickerTest, ToolTipNamesTheCell)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const QPoint at = centreOf(Layout::cell(12));
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    QApplication::sendEvent(popup, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("红色"));
    // The tip is shared by the whole application, so it is taken down before another test can see
    // it.
    QToolTip::hideText();
}

// Confirming with nothing highlighted keeps the colour but still raises event 0, unlike Escape,
// which raises none. Return and Space act alike, so the list grows from {0} to {0, 0}.
TEST_F(ColorPickerTest, EnterRightAfterOpeningClosesUnchangedWithEvent)
{
    ASSERT_NE(open(), nullptr);
    test::keyTo(picker, Qt::Key_Return);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_EQ(events, (std::vector<int>{0}));

    ASSERT_NE(open(), nullptr);
    test::keyTo(picker, Qt::Key_Space);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(events, (std::vector<int>{0, 0}));
}

// A release inside counts as a confirmation even when no entry was ever highlighted: the event
// comes, the colour stays.
TEST_F(ColorPickerTest, ClickInsideBeforeHoveringAnEntryChoosesNothing)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    test::clickAt(popup, QPoint(1, 1)); // the edge: no entry
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_EQ(events, (std::vector<int>{0}));
}

// Walks the ring of entries, in which the dialog entry sits between 31 and 0. Up from no highlight
// gives the dialog entry, Right gives 0, and two Lefts lead back over the dialog entry to 31.
TEST_F(ColorPickerTest, ArrowKeysNavigateAndEnterChooses)
{
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    test::keyTo(picker, Qt::Key_Up);
    EXPECT_EQ(popup->highlighted(), kMoreColours);
    test::keyTo(picker, Qt::Key_Right);
    EXPECT_EQ(popup->highlighted(), 0);
    test::keyTo(picker, Qt::Key_Left);
    test::keyTo(picker, Qt::Key_Left);
    EXPECT_EQ(popup->highlighted(), 31);
    // A row holds seven cells, so Up goes from 31 to 24 and Left from there to 23, whose colour is
    // 0xececec.
    test::keyTo(picker, Qt::Key_Up);
    test::keyTo(picker, Qt::Key_Left);
    EXPECT_EQ(popup->highlighted(), 23);
    EXPECT_EQ(picker->colour(), 0x000000u); // highlighting alone changes nothing
    test::keyTo(picker, Qt::Key_Return);
    EXPECT_EQ(picker->colour(), 0xecececu);
    EXPECT_EQ(events, (std::vector<int>{0}));
}

// Chooses red first, so that the initial colour handed to the dialog differs from the picker's
// starting black and proves that the current colour is passed.
TEST_F(ColorPickerTest, CustomColourFromTheDialogMarksOtherColoursNextTime)
{
    picker->setFocus();
    chooseEntry(12);
    // Drops the event of the first choice, so the single 0 expected below belongs to the dialog
    // alone.
    events.clear();
    dialogAnswer = 0x123456;
    chooseEntry(kMoreColours);
    QTRY_COMPARE(picker->colour(), 0x123456u);
    EXPECT_EQ(dialogInitial, 0x0000ffu); // the colour at the palette's opening
    ASSERT_NE(dialogOwner, nullptr);
    EXPECT_TRUE(qobject_cast<ColourPalettePopup*>(dialogOwner));
    EXPECT_FALSE(dialogOwnerWasPopup); // so that the dialog can take the input
    EXPECT_TRUE(dialogOwnerVisible);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_EQ(events, (std::vector<int>{0}));
    // 0x123456 has red 0x56, green 0x34 and blue 0x12, so the bytes appear reversed in the QColor.
    EXPECT_EQ(picker->grab().toImage().pixelColor(picker->swatchRect().center()), QColor(0x56, 0x34, 0x12));

    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->chosenMark(), kMoreColours);
    const palette::Box more = Layout::more();
    EXPECT_EQ(popup->grab().toImage().pixelColor(more.x, more.y), shadow());
}

// An empty answer has to close the palette and release the arrow without an event or a new colour.
TEST_F(ColorPickerTest, CancelledDialogChangesNothing)
{
    dialogAnswer = std::nullopt;
    chooseEntry(kMoreColours);
    // Waits for the dialog call first; a closed palette alone would not show that the dialog had
    // been asked.
    QTRY_VERIFY(dialogOwner != nullptr);
    QTRY_COMPARE(picker->palettePopup(), nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
    EXPECT_FALSE(picker->arrowPushed());
    EXPECT_TRUE(events.empty());
}

// Losing the application's activation closes a waiting palette, but a running dialog may cause the
// same signal and must still deliver its colour.
TEST_F(ColorPickerTest, SwitchingToAnotherApplicationCancelsButNotDuringTheDialog)
{
    ASSERT_NE(open(), nullptr);
    // The signal is emitted by hand, so no other program is needed and the real activation state
    // does not change.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(picker->palettePopup(), nullptr);
    EXPECT_TRUE(events.empty());

    dialogAnswer = 0x00ff00;
    duringDialog = [] { emit qApp->applicationStateChanged(Qt::ApplicationInactive); };
    chooseEntry(kMoreColours);
    QTRY_COMPARE(picker->colour(), 0x00ff00u);
    EXPECT_EQ(events, (std::vector<int>{0}));
}

// The palette normally hangs directly below the picker. Where that would pass the edge of the
// screen, it is moved back by just the missing pixels, in each direction separately.
TEST_F(ColorPickerTest, NearTheBottomOfTheScreenThePaletteIsShiftedUp)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host->move(100, screen.bottom() - 100);
    // A window system may carry out the move later, and the positions computed below depend on it.
    QTRY_COMPARE(host->pos(), QPoint(100, screen.bottom() - 100));
    picker->move(336, 30);
    const QPoint wanted = picker->mapToGlobal(QPoint(0, 24));
    // Makes sure that the palette really would not fit. bottom() is the last row on the screen, so
    // the first row outside is bottom() + 1.
    ASSERT_GT(wanted.y() + Layout::kHeight, screen.bottom() + 1);
    ColourPalettePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().bottom(), screen.bottom());
    EXPECT_EQ(popup->x(), wanted.x()); // fits sideways: not moved
    // For example, with a last row of 1079, a wanted top of 1033 and a height of 200, the palette
    // would reach 153 rows too far; it moves to 880 and ends exactly on row 1079.
    EXPECT_EQ(popup->y(), wanted.y() - (wanted.y() + Layout::kHeight - screen.bottom() - 1));

    // The picker starts at column 336 of the host, so only 85 columns remain to the screen's right
    // edge, too few for a row of seven 18-pixel cells.
    host->move(screen.right() - 420, screen.bottom() - 100); // now past the right edge too
    test::keyTo(picker, Qt::Key_Escape);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().right(), screen.right());
}

// The toolkit's dialog itself: owned by the palette, starting from the
// picker's colour, and reachable by keys and clicks while the palette waits.
class ToolkitDialogTest : public ::testing::Test {
protected:
    // No dialog function is passed here, so the picker uses the toolkit's own dialog. It starts
    // red, which makes the dialog's initial colour recognisable.
    void SetUp() override
    {
        host = std::make_unique<test::PurpleHost>();
        picker = new ColorPicker(ColorPickerProperties{0x0000ff, false}, host.get(), [this](std::int32_t e) { events.push_back(e); });
        picker->setGeometry(336, 64, 80, 24);
        host->showAndWait();
    }

    // Opens the palette, chooses "其它颜色..." and runs answer on the dialog once it is up.
    void chooseMoreAndAnswer(std::function<void(QColorDialog*)> answer)
    {
        test::clickAt(picker, QPoint(40, 12));
        ColourPalettePopup* popup = picker->palettePopup();
        ASSERT_NE(popup, nullptr);
        const QPoint at = centreOf(Layout::more());
        test::moveTo(popup, at);
        // The dialog blocks inside the click's handling or the wait after it, so the answer has to
        // come from a timer that runs in the dialog's own event loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                // Stopped before answering, because the answer itself may process events and a
                // further tick would answer the same dialog twice.
                poll.stop();
                // Parent, visibility and initial colour are noted before the answer, which closes
                // the dialog and then the palette.
                dialogParent = dialog->parentWidget();
                paletteShown = dialogParent && dialogParent->isVisible();
                initial = dialog->currentColor();
                answer(dialog);
            }
        });
        // Must run before the click: if the click itself enters the dialog, nothing after it is
        // reached until the dialog closes.
        poll.start();
        test::clickAt(popup, at);
        // The timer's function refers to locals of this helper, so the helper stays here until the
        // palette has closed. The long limit allows for a slow first dialog.
        QTRY_COMPARE_WITH_TIMEOUT(picker->palettePopup(), nullptr, 10000);
    }

    std::unique_ptr<test::PurpleHost> host;
    ColorPicker* picker = nullptr;
    std::vector<int> events;
    QWidget* dialogParent = nullptr;
    bool paletteShown = false; // the palette stays on screen while it waits
    QColor initial;
};

// Goes through the real OK button and checks the conversion back: red 0x12, green 0x34 and blue
// 0x56 become 0x563412, with red in the lowest byte.
TEST_F(ToolkitDialogTest, ConfirmedColourIsTaken)
{
    chooseMoreAndAnswer([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        // Clicked as a user would: the palette must not take the dialog's mouse.
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        test::clickAt(ok, ok->rect().center());
    });
    EXPECT_TRUE(qobject_cast<ColourPalettePopup*>(dialogParent));
    EXPECT_TRUE(paletteShown);
    EXPECT_EQ(initial, QColor(255, 0, 0));
    EXPECT_EQ(picker->colour(), 0x563412u);
    EXPECT_EQ(events, (std::vector<int>{0}));
}

// The dialog's current colour is changed to green first, so a picker that took it without a
// confirmation would no longer be red.
TEST_F(ToolkitDialogTest, EscapeInTheDialogCancels)
{
    chooseMoreAndAnswer([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0, 255, 0));
        test::keyTo(dialog, Qt::Key_Escape); // keys reach the dialog, not the palette
    });
    EXPECT_EQ(picker->colour(), 0x0000ffu);
    EXPECT_TRUE(events.empty());
}

// Builds the picker from a unit record through createColorPicker, as opposed to the constructor
// used above, and with an empty event receiver, as no event is expected.
TEST(ColorPickerCreate, AnEmptyPropertySetIsBlack)
{
    test::PurpleHost host;
    UnitRecord unit;
    unit.TypeId = UnitTypeId::ColorPicker;
    unit.UnitId = ids::kStartColorPicker1;
    unit.Width = 80;
    unit.Height = 24;
    unit.Props = ColorPickerProperties{};
    QWidget* w = createColorPicker(unit, &host, {});
    auto* picker = qobject_cast<ColorPicker*>(w);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour(), 0x000000u);
}

} // namespace
} // namespace lansun::platform
