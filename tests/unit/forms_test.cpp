// What the program's three forms make of its windows.
#include "form_fixture.h"

#include "platform/gbk.h"
#include "platform/tab_order.h"
#include "windows/ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace lansun;

namespace {

// Reads the forms on the first call and shares the result among the tests. If reading fails, the
// reader's message is reported in the test that called first, and the set stays empty.
const DefinitionSet& program()
{
    static const DefinitionSet set = [] {
        std::string error;
        auto s = readDefinitions(test::programForms(), test::programPictures(), test::programLimits(), &error);
        EXPECT_TRUE(s) << error;
        return s ? *s : DefinitionSet{};
    }();
    return set;
}

// The predicate accepts every index, so no control is left out for being hidden or disabled, as a
// live window would do.
std::vector<std::string> tabOrderNames(const WindowDefinition& w)
{
    std::vector<std::string> names;
    for (int i : tabOrder(w, [](int) { return true; }))
        names.push_back(w.Units[static_cast<std::size_t>(i)].Name);
    return names;
}

// Gives the first default push button in list order, whatever its tab position, or an empty name
// when the window has none.
std::string enterTarget(const WindowDefinition& w)
{
    for (const UnitRecord& u : w.Units)
        if (isDefaultPushButton(u))
            return u.Name;
    return {};
}

// Covers buttons, labels and check boxes; other types give an empty string, which no length
// expected below matches.
std::string caption(const UnitRecord& u)
{
    if (const auto* b = u.propsIf<ButtonProperties>())
        return b->Caption;
    if (const auto* l = u.propsIf<LabelProperties>())
        return l->Caption;
    if (const auto* c = u.propsIf<CheckBoxProperties>())
        return c->Caption;
    return {};
}

} // namespace

TEST(Forms, ThreeWindowsInOrderWithTheirSizes)
{
    const DefinitionSet& set = program();
    ASSERT_EQ(set.Windows.size(), 3u);
    struct Expect {
        WindowId id;
        UnitId own;
        std::size_t units;
        int width, height;
        Colour back;
    } expect[] = {{ids::kStartWindow, ids::kStartWindowRecord, 21, 451, 349, 0x800080},
                  {ids::kNoticeWindow, ids::kNoticeWindowRecord, 5, 310, 180, 0x0000ff},
                  {ids::kServiceWindow, ids::kServiceWindowRecord, 5, 247, 134, 0x80e000}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The order of the form files decides the index here, and the other tests rely on it: 0 is
        // the start window, 1 the notice and 2 the service window.
        const WindowDefinition& w = set.Windows[i];
        EXPECT_EQ(w.WindowId, expect[i].id);
        EXPECT_EQ(w.window().UnitId, expect[i].own);
        EXPECT_EQ(w.Units.size(), expect[i].units);
        EXPECT_EQ(w.window().Width, expect[i].width);
        EXPECT_EQ(w.window().Height, expect[i].height);
        EXPECT_EQ(w.windowProps().BackColor, expect[i].back);
        EXPECT_TRUE(w.windowProps().EscCloses);
        EXPECT_FALSE(w.windowProps().MaxButton);
        EXPECT_EQ(w.windowProps().Position, WindowPosition::Centred);
    }
    EXPECT_TRUE(set.Windows[0].windowProps().Picture);
    EXPECT_TRUE(set.Windows[0].windowProps().Icon);
    EXPECT_FALSE(set.Windows[1].windowProps().Icon);
    EXPECT_FALSE(set.Windows[2].windowProps().Picture);
}

TEST(Forms, TabOrdersAndEnterTargets)
{
    const DefinitionSet& set = program();
    EXPECT_EQ(tabOrderNames(set.Windows[0]),
              (std::vector<std::string>{"多功能条1", "颜色选择器1", "选择框1", "选择框2", "选择框3", "选择框4",
                                        "选择框5", "选择框6", "选择框7", "按钮1", "按钮2", "按钮3", "按钮4",
                                        "按钮5", "按钮6", "按钮7", "选择框8"}));
    EXPECT_EQ(tabOrderNames(set.Windows[1]), (std::vector<std::string>{"按钮1"}));
    // Tab order and Enter target are independent: here the first tab stop is 按钮1, while Enter goes
    // to 按钮2.
    EXPECT_EQ(tabOrderNames(set.Windows[2]), (std::vector<std::string>{"按钮1", "编辑框1", "按钮2", "按钮3"}));
    EXPECT_EQ(enterTarget(set.Windows[0]), "按钮7");
    EXPECT_EQ(enterTarget(set.Windows[1]), "按钮1");
    EXPECT_EQ(enterTarget(set.Windows[2]), "按钮2");
}

TEST(Forms, TextLengthsInGbk)
{
    const DefinitionSet& set = program();
    const std::string account = LANSUN_SERVICE_ACCOUNT;
    EXPECT_EQ(gbkByteLength(set.Windows[0].windowProps().Title), 51u);
    EXPECT_EQ(gbkByteLength(set.Windows[1].windowProps().Title), 30u);
    // The key pairs the window index with the control name because names repeat between windows,
    // as 按钮1 does. GBK takes two bytes for a Chinese character or full-width sign and one for
    // ASCII: "客服QQ：" is 4 + 2 + 2 = 8, plus the account.
    const std::map<std::pair<std::size_t, std::string>, std::size_t> lengths = {
        {{0, "按钮1"}, 8},  {{0, "按钮2"}, 8},  {{0, "按钮3"}, 8},  {{0, "按钮4"}, 10},
        {{0, "按钮5"}, 16}, {{0, "按钮6"}, 12}, {{0, "按钮7"}, 24}, {{0, "标签1"}, 8},
        {{0, "标签2"}, 8},  {{0, "选择框8"}, 10}, {{0, "选择框6"}, 6}, {{0, "选择框4"}, 6},
        {{1, "标签3"}, 37 + account.size()}, {{1, "标签2"}, 37}, {{1, "标签1"}, 48}, {{1, "按钮1"}, 4},
        {{2, "按钮3"}, 8 + account.size()},
    };
    for (const auto& [key, bytes] : lengths) {
        const WindowDefinition& w = set.Windows[key.first];
        const auto it = std::find_if(w.Units.begin(), w.Units.end(), [&](const UnitRecord& u) { return u.Name == key.second; });
        ASSERT_NE(it, w.Units.end()) << key.second;
        EXPECT_EQ(gbkByteLength(caption(*it)), bytes) << key.first << " " << key.second;
    }
    // An edit box keeps its text in Content, which caption() does not read, so it is fetched by
    // its id.
    const auto& edit = set.Windows[2].unitById(ids::kServiceEditBox1)->props<EditBoxProperties>();
    EXPECT_EQ(gbkByteLength(edit.Content), 32u);
}

// The account comes from a build setting, while the texts come from the form files; both must
// carry the same one, down to the spaces around it.
TEST(Forms, ServiceAccountStandsInBothTexts)
{
    const DefinitionSet& set = program();
    const std::string account = LANSUN_SERVICE_ACCOUNT;
    EXPECT_EQ(caption(*set.Windows[1].unitById(ids::kNoticeLabel3)), "岚隼客服QQ " + account + "  认准专业辅助，你值得拥有");
    EXPECT_EQ(caption(*set.Windows[2].unitById(ids::kServiceButton3)), "客服QQ：" + account);
}

TEST(Forms, ControlsFitTheirClientAreas)
{
    const DefinitionSet& set = program();
    // The furthest right and bottom edges of the controls, which may belong to different controls.
    // They are compared exactly, so a layout change has to be entered here even if everything
    // still fits.
    const std::pair<int, int> extents[] = {{416, 320}, {304, 152}, {200, 104}};
    for (std::size_t i = 0; i < 3; ++i) {
        int right = 0, bottom = 0;
        // Starts at 1 to leave out the window's own record, whose size would hide the controls'
        // extent: 451 by 349 against 416 by 320 in the first window.
        for (std::size_t u = 1; u < set.Windows[i].Units.size(); ++u) {
            right = std::max(right, set.Windows[i].Units[u].Left + set.Windows[i].Units[u].Width);
            bottom = std::max(bottom, set.Windows[i].Units[u].Top + set.Windows[i].Units[u].Height);
        }
        EXPECT_EQ(std::make_pair(right, bottom), extents[i]) << i;
    }
}

// The handler name is built from the window and the button's number: 按钮7 in the first window must
// be bound to StartWindow_Button7_Click. Renaming a button or a handler alone breaks the match.
TEST(Forms, EachHandlerIsBoundOnceToTheButtonItsNameGives)
{
    const char* windowNames[] = {"StartWindow", "NoticeWindow", "ServiceWindow"};
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < 3; ++i)
        for (const UnitRecord& u : program().Windows[i].Units)
            for (const EventBinding& b : u.Events) {
                EXPECT_EQ(u.TypeId, UnitTypeId::Button);
                EXPECT_EQ(b.EventNumber, 0);
                // rfind() with position 0 can only match at the start, so this tests for the
                // prefix. It has to hold before substr() cuts off the prefix by its length in
                // bytes.
                ASSERT_EQ(u.Name.rfind("按钮", 0), 0u);
                const std::string number = u.Name.substr(std::string("按钮").size());
                EXPECT_EQ(b.HandlerName, std::string(windowNames[i]) + "_Button" + number + "_Click");
                ++seen[b.HandlerName];
            }
    // The tab orders above name 11 buttons (7, 1 and 3), so at least one button has no handler.
    EXPECT_EQ(seen.size(), 10u);
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
}
