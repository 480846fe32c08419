// Keyboard rules and links of the three windows, on the real definitions.
#include "program_fixture.h"

#include "actions/links.h"

using namespace lansun;
using namespace lansun::test;

namespace {
// The expected Tab cycle of the start window, from the control focused first; 选择框8 comes after the
// buttons, not beside the other check boxes.
const std::vector<std::string> kStartTabOrder = {"多功能条1", "颜色选择器1", "选择框1", "选择框2", "选择框3", "选择框4",
                                                 "选择框5",  "选择框6",    "选择框7", "按钮1",  "按钮2",  "按钮3",
                                                 "按钮4",    "按钮5",      "按钮6",   "按钮7",  "选择框8"};
}

TEST_F(ProgramTest, StartWindowFirstFocusAndTabCycleBothWays)
{
    EXPECT_EQ(focusedName(start), "多功能条1");
    std::vector<std::string> forward;
    // Each name is noted before its Tab, so the first entry is the starting focus and the
    // seventeenth Tab wraps round.
    for (std::size_t i = 0; i < kStartTabOrder.size(); ++i) {
        forward.push_back(focusedName(start));
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(forward, kStartTabOrder);
    EXPECT_EQ(focusedName(start), "多功能条1"); // wrapped around
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(start), "选择框8");
    // Shift+Tab may arrive as Key_Tab with Shift or as Key_Backtab; both must step back by one.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(start), "按钮7");
}

TEST_F(ProgramTest, EnterRightAfterStartOpensTheVideoLinkOnly)
{
    // The focus is on the bar, which is no button, so Enter goes to the default button; the link
    // is the one 按钮7 opens.
    key(Qt::Key_Return);
    EXPECT_EQ(links, (std::vector<std::string>{actions::VideoLink}));
    EXPECT_EQ(focusedName(start), "多功能条1"); // the focus stays
}

TEST_F(ProgramTest, EnterClicksTheFocusedButtonOrElseTheFirstDefaultButton)
{
    control(start, "按钮3")->setFocus();
    key(Qt::Key_Return);
    // Both Enter keys count, and neither may fall through to the default button, whose link is
    // VideoLink.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(links, (std::vector<std::string>{actions::InviteLink, actions::InviteLink}));
    EXPECT_EQ(focusedName(start), "按钮3");

    links.clear();
    auto* box = control(start, "选择框1");
    box->setFocus();
    // Read back after Enter to show that the key passes the box by without toggling it.
    const bool before = box->property("checked").toBool();
    key(Qt::Key_Return);
    EXPECT_EQ(links, (std::vector<std::string>{actions::VideoLink}));
    EXPECT_EQ(box->property("checked").toBool(), before);
}

TEST_F(ProgramTest, EnterAndEscWithModifiersDoNothing)
{
    // Six strokes in all; without a modifier Return would open a link.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        key(Qt::Key_Return, m);
        key(Qt::Key_Escape, m);
    }
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(window(kStart));
}

TEST_F(ProgramTest, HoldingEnterRaisesOneClickPerRepeat)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    for (int i = 0; i < 3; ++i) {
        // Sent as bare presses because QTest::keyClick would add a release after each; the last
        // argument marks the second and third as auto-repeats.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(target, &press);
    }
    EXPECT_EQ(links.size(), 3u);
}

TEST_F(ProgramTest, EveryLinkButtonOpensItsLinkOncePerClick)
{
    // 按钮1 and 按钮2 are absent because they open modal windows, which whileModal() handles below.
    // Three buttons share InviteLink, so clearing links before each click is what ties a link to
    // its button.
    const std::pair<const char*, const char*> startButtons[] = {
        {"按钮3", actions::InviteLink}, {"按钮4", actions::LatestVersionLink}, {"按钮5", actions::InviteLink},
        {"按钮6", actions::InviteLink}, {"按钮7", actions::VideoLink}};
    for (const auto& [name, link] : startButtons) {
        links.clear();
        click(start, name);
        EXPECT_EQ(links, (std::vector<std::string>{link})) << name;
    }
    links.clear();
    click(start, "按钮4");
    click(start, "按钮4"); // nothing merges two clicks
    EXPECT_EQ(links.size(), 2u);

    links.clear();
    // whileModal() runs these bodies in the modal window's nested loop and closes the window
    // after. One click here and two in the service window give the three links expected; its third
    // click adds none.
    whileModal("按钮1", kNotice, [](platform::LiveWindow* notice) { click(notice, "按钮1"); });
    whileModal("按钮2", kService, [](platform::LiveWindow* service) {
        click(service, "按钮1");
        click(service, "按钮2");
        click(service, "按钮3"); // shows the account, bound to nothing
    });
    EXPECT_EQ(links, (std::vector<std::string>{actions::InviteLink, actions::InviteLink, actions::InviteLink}));
}

TEST_F(ProgramTest, SpaceClicksTheFocusedButton)
{
    control(start, "按钮4")->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(links, (std::vector<std::string>{actions::LatestVersionLink}));
}

TEST_F(ProgramTest, NoticeWindowKeys)
{
    whileModal("按钮1", kNotice, [this](platform::LiveWindow* notice) {
        EXPECT_EQ(focusedName(notice), "按钮1");
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(notice), "按钮1"); // the only tab stop
        key(Qt::Key_Return);
        EXPECT_EQ(links, (std::vector<std::string>{actions::InviteLink}));
        EXPECT_TRUE(window(kNotice)); // the link leaves it open
        key(Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(window(kNotice));
        key(Qt::Key_Escape);
        // A deleteLater() waits for control to return to an event loop, so pending deletions are
        // delivered here, before the check. From here notice may dangle; whileModal() looks the
        // window up again by its id.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window(kNotice));
    });
}

TEST_F(ProgramTest, ServiceWindowFocusEnterAndTab)
{
    whileModal("按钮2", kService, [this](platform::LiveWindow* service) {
        EXPECT_EQ(focusedName(service), "按钮1");
        key(Qt::Key_Return); // 按钮2 is the only default button
        EXPECT_EQ(links, (std::vector<std::string>{actions::InviteLink}));
        EXPECT_EQ(focusedName(service), "按钮1");

        // Noted after each Tab, unlike in the start window's test, so the starting 按钮1 comes last.
        std::vector<std::string> order;
        for (int i = 0; i < 4; ++i) {
            key(Qt::Key_Tab);
            order.push_back(focusedName(service));
        }
        EXPECT_EQ(order, (std::vector<std::string>{"编辑框1", "按钮2", "按钮3", "按钮1"}));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(service), "按钮3");

        // In the edit box Enter still clicks 按钮2 and the text stays as it was.
        control(service, "编辑框1")->setFocus();
        const QString text = control(service, "编辑框1")->property("text").toString();
        key(Qt::Key_Return);
        EXPECT_EQ(links.size(), 2u);
        EXPECT_EQ(control(service, "编辑框1")->property("text").toString(), text);
        key(Qt::Key_Space); // typed into the box, not a click
        EXPECT_EQ(links.size(), 2u);
    });
}

TEST_F(ProgramTest, EditBoxStartsFreshOnEveryLoad)
{
    QString preset;
    whileModal("按钮2", kService, [&](platform::LiveWindow* service) {
        QWidget* edit = control(service, "编辑框1");
        preset = edit->property("text").toString();
        EXPECT_EQ(preset, QStringLiteral("在线客服离线中，请加其他客服咨询"));
        key(Qt::Key_Tab); // to the edit box
        // The caret is at the start with nothing selected, so typed text goes in before the preset
        // instead of replacing it.
        EXPECT_EQ(edit->property("cursorPosition").toInt(), 0);
        EXPECT_FALSE(edit->property("hasSelectedText").toBool());
        QTest::keyClicks(edit, "abc");
        // Proves that the text did change; otherwise the second load below would show nothing.
        EXPECT_NE(edit->property("text").toString(), preset);
    });
    whileModal("按钮2", kService, [&](platform::LiveWindow* service) {
        EXPECT_EQ(control(service, "编辑框1")->property("text").toString(), preset);
        EXPECT_EQ(focusedName(service), "按钮1");
    });
}
