// The edit box: preset text with the caret at 0 and nothing selected after
// any focus-in, user edits raise event 0, Enter and Esc are not its keys.
#include "controls_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lansun::test {
namespace {

// Tests the edit box from platform::createEditBox as a QLineEdit: caret, selection, events, keys,
// edge and input modes. makeEdit creates and shows one, with this preset unless the properties
// bring their own text. EditBoxTest sets it beside a button, and its tests move the focus between
// the two, since much of the behaviour hangs on gaining and losing it. Painted results are checked
// in grabs, by searching for the palette's highlight or for rows of dark pixels.
const char* const kPreset = "在线客服离线中，请加其他客服咨询";

// Empty Content is replaced by the preset, so no caller gets an empty box from here. The
// properties come by value, which leaves the caller's copy unchanged. The box is made at 0, 0 with
// 200 x 24 pixels; a caller that needs another place moves it.
QLineEdit* makeEdit(QWidget* parent, const Recorder& rec = {}, EditBoxProperties p = {},
                    std::uint32_t flags = kVisibleTabStop)
{
    if (p.Content.empty())
        p.Content = kPreset;
    QWidget* w = platform::createEditBox(makeUnit(UnitTypeId::EditBox, 0, 0, 200, 24, p, flags), parent, rec.sink());
    w->show();
    auto* edit = qobject_cast<QLineEdit*>(w);
    EXPECT_NE(edit, nullptr);
    return edit;
}

// ServiceWindow's green client area with the edit box and one button.
class EditBoxTest : public testing::Test {
protected:
    // The green differs from the system's window colour, which lets the edge test tell which of
    // the two the inner line uses.
    EditBoxTest() : host(QColor(0, 224, 128), QSize(200, 104)) {}

    // The button ends up with the focus, so a test starts with the edit box unfocused and has to
    // focus it first.
    void SetUp() override
    {
        edit = makeEdit(host.widget(), rec);
        ButtonProperties bp;
        bp.Caption = "进入QQ群咨询";
        button = platform::createButton(makeUnit(UnitTypeId::Button, 0, 56, 152, 24, bp), host.widget(), {});
        button->show();
        host.show();
        button->setFocus(Qt::OtherFocusReason);
    }

    Host host;
    Recorder rec;
    QLineEdit* edit = nullptr;
    QWidget* button = nullptr;
};

TEST_F(EditBoxTest, AnyFocusInLeavesTheCaretAtZeroWithNothingSelected)
{
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason,
                                   Qt::OtherFocusReason, Qt::ActiveWindowFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(reason);
        // Setting the focus on a widget that already has it does nothing, so without this step
        // only the first reason would be tried.
        button->setFocus(Qt::OtherFocusReason);
        // A plain QLineEdit selects its whole text for the Tab, Backtab and Shortcut reasons,
        // which the checks below rule out here.
        edit->setFocus(reason);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromUtf8(kPreset));
        EXPECT_EQ(edit->cursorPosition(), 0);
        EXPECT_FALSE(edit->hasSelectedText());
    }
    EXPECT_TRUE(rec->empty());
}

TEST_F(EditBoxTest, TypingRaisesEventZeroForEachChange)
{
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, "ab");
    // The letters go in at caret 0, before the preset. Had Tab selected the text, typing would
    // have replaced it.
    EXPECT_EQ(edit->text(), QStringLiteral("ab") + QString::fromUtf8(kPreset));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("a") + QString::fromUtf8(kPreset));
    // Two letters and one Backspace make three changes.
    EXPECT_EQ(*rec, (std::vector<int>{0, 0, 0}));
    // Moving the caret changes no text.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(rec->size(), 3u);
}

TEST_F(EditBoxTest, EnterAndEscChangeNothingAndGoOnToTheWindow)
{
    edit->setFocus(Qt::OtherFocusReason);
    // A plain QLineEdit emits both signals on Enter, so the counts of 0 below show that the key
    // never gets that far.
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        // Not accepted means that the key passes on to the parents, where the window can act on
        // it.
        EXPECT_FALSE(press.isAccepted());
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8(kPreset));
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_TRUE(rec->empty());
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(EditBoxTest, SelectionIsHiddenWhileUnfocusedAndBackWithTheFocus)
{
    // The search is for this exact colour, taken from the Active group because the window is
    // active.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&] {
        return !extent(grabImage(edit), [&](const QColor& c) { return c == highlight; }).isEmpty();
    };
    edit->setFocus(Qt::OtherFocusReason);
    // Covers characters 2 to 6 and leaves the caret behind them, at 7.
    edit->setSelection(2, 5);
    ASSERT_TRUE(highlighted());
    keepGrab(grabImage(edit), "edit_box_selection");

    button->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(highlighted());
    // The selection is really gone from the QLineEdit, not just left unpainted, so it has to be
    // kept elsewhere and set again on focus-in.
    EXPECT_FALSE(edit->hasSelectedText());

    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->selectionStart(), 2);
    EXPECT_EQ(edit->selectionLength(), 5);
    // The caret returns to 2 + 5 = 7, even though Tab otherwise leaves it at 0.
    EXPECT_EQ(edit->cursorPosition(), 7);
    EXPECT_TRUE(highlighted());

    // The same while another window is active.
    Host other;
    // Showing a second window takes the activation away, and the edit box loses the focus without
    // any setFocus call.
    other.show();
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_FALSE(edit->hasSelectedText());
    host.show();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text().mid(2, 5));
}

TEST_F(EditBoxTest, WithoutHideSelectionTheSelectionStaysShown)
{
    EditBoxProperties p;
    p.HideSelection = false;
    QLineEdit* showing = makeEdit(host.widget(), {}, p);
    // Rows 28 to 51 lie between the fixture's edit box, which ends at 23, and the button, which
    // starts at 56.
    showing->move(0, 28);
    showing->setFocus(Qt::OtherFocusReason);
    // A negative length selects backwards from 7, giving characters 2 to 6 again but with the
    // caret at 2.
    showing->setSelection(7, -5);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(showing->selectionStart(), 2);
    EXPECT_EQ(showing->selectionLength(), 5);
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_FALSE(extent(grabImage(showing), [&](const QColor& c) { return c == highlight; }).isEmpty());
}

TEST_F(EditBoxTest, LooksLikeASunkenWhiteFieldWithBlackTextCentred)
{
    edit->setFocus(Qt::OtherFocusReason);
    const QImage image = grabImage(edit);
    keepGrab(image, "edit_box_focused");
    button->setFocus(Qt::OtherFocusReason);
    keepGrab(grabImage(edit), "edit_box_unfocused");
    const QPalette pal = QApplication::palette();
    // Dark at the top left and light at the bottom right make the field look sunken; 199, 23 is
    // the last pixel of 200 x 24.
    EXPECT_EQ(image.pixelColor(0, 0), pal.color(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(199, 23), pal.color(QPalette::Light));
    // The inner light line in the system's colour, not ServiceWindow's green.
    EXPECT_EQ(image.pixelColor(198, 22), pal.color(QPalette::Window));
    EXPECT_EQ(image.pixelColor(196, 3), QColor(Qt::white));
    // The area leaves out the two-pixel edge and the caret at the far left, which could otherwise
    // count as dark rows.
    const auto bands = rowBands(image, QRect(8, 2, 180, 20), isDark);
    ASSERT_EQ(bands.size(), 1u);
    // The two ends of the band add up to twice its middle, about 23 for a line centred in 24 rows.
    EXPECT_NEAR(bands[0].first + bands[0].second, 23, 3);
}

TEST(EditBox, EachCreationStartsFromThePresetText)
{
    Host host;
    QLineEdit* first = makeEdit(host.widget());
    host.show();
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(first, "xyz");
    delete first;
    QLineEdit* second = makeEdit(host.widget());
    EXPECT_EQ(second->text(), QString::fromUtf8(kPreset));
    EXPECT_EQ(second->cursorPosition(), 0);
}

// The least height is one line of the application's font plus 4, two pixels of edge above and
// below. A request of 8 is raised to that with the top left in place, and a request of exactly
// that height is kept.
TEST(EditBox, TooLowBoxGrowsToOneLineInsideItsEdge)
{
    Host host;
    const int line = QFontMetrics(QApplication::font()).height();
    EditBoxProperties p;
    p.Content = "abc";
    QWidget* low = platform::createEditBox(makeUnit(UnitTypeId::EditBox, 0, 0, 200, 8, p), host.widget(), {});
    EXPECT_EQ(low->geometry(), QRect(0, 0, 200, line + 4));
    QWidget* kept = platform::createEditBox(makeUnit(UnitTypeId::EditBox, 0, 30, 200, line + 4, p), host.widget(), {});
    EXPECT_EQ(kept->height(), line + 4);
}

TEST(EditBox, DisabledBoxTakesNoInput)
{
    Host host;
    Recorder rec;
    QLineEdit* edit = makeEdit(host.widget(), rec, {}, kVisibleTabStop | FlagDisabled);
    host.show();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(50, 12));
    // The keys are sent straight to the box, so the missing focus alone does not keep them away.
    QTest::keyClicks(edit, "xyz");
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QString::fromUtf8(kPreset));
    EXPECT_TRUE(rec->empty());
}

TEST(EditBox, InputModesAndLengthLimit)
{
    Host host;
    host.show();

    EditBoxProperties password;
    password.Content = "abc";
    password.InputMode = InputMode::Password;
    password.PasswordChar = '#';
    QLineEdit* masked = makeEdit(host.widget(), {}, password);
    EXPECT_EQ(masked->displayText(), QStringLiteral("###"));

    EditBoxProperties readOnly;
    readOnly.Content = "abc";
    readOnly.InputMode = InputMode::ReadOnly;
    QLineEdit* fixed = makeEdit(host.widget(), {}, readOnly);
    fixed->setFocus(Qt::OtherFocusReason);
    // The read-only box can take the focus and still refuses the text.
    QTest::keyClicks(fixed, "x");
    EXPECT_EQ(fixed->text(), QStringLiteral("abc"));

    EditBoxProperties limited;
    limited.Content = "abc";
    limited.MaxLength = 5;
    QLineEdit* shortBox = makeEdit(host.widget(), {}, limited);
    shortBox->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(shortBox, "wxyz");
    // The preset's 3 characters leave room for 2 of the 4 typed.
    EXPECT_EQ(shortBox->text().size(), 5);

    EditBoxProperties unlimited;
    QLineEdit* open = makeEdit(host.widget(), {}, unlimited);
    open->setFocus(Qt::OtherFocusReason);
    // The caret starts at 0, so End is needed for the text to grow at its end and scroll.
    QTest::keyClick(open, Qt::Key_End);
    QTest::keyClicks(open, QString(100, QLatin1Char('z')));
    // The preset has 16 characters, and the default properties let 100 more in.
    EXPECT_EQ(open->text().size(), 116);
    // Still one line, scrolled sideways rather than wrapped.
    const QImage scrolled = grabImage(open);
    keepGrab(scrolled, "edit_box_scrolled");
    EXPECT_EQ(rowBands(scrolled, QRect(4, 2, 192, 20), isDark).size(), 1u);
}

} // namespace
} // namespace lansun::test
