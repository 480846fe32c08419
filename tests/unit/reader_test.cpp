// The reader on damaged forms: every way a form can be wrong is refused.
#include "form_fixture.h"
#include "small_form.h"

#include "platform/creatable.h"
#include "windows/ids.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lansun;
using lansun::test::programForms;
using lansun::test::programLimits;
using lansun::test::programPictures;

namespace {

// Reads forms against the program's own pictures and limits, so the form text is the only thing
// that varies between tests.
std::optional<DefinitionSet> read(const std::vector<FormSource>& forms, std::string* error = nullptr)
{
    return readDefinitions(forms, programPictures(), programLimits(), error);
}

// The program's forms with one text replacement in one form.
std::vector<FormSource> withEdit(std::size_t form, const std::string& from, const std::string& to)
{
    // The edit goes into a local copy, so cases do not affect each other. Only the first match is
    // replaced, so `from` must be long enough to hit the intended record. If it is not found, the
    // test fails here and the forms come back unchanged.
    std::vector<FormSource> forms = programForms();
    std::string& text = forms[form].text;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return forms;
}

} // namespace

TEST(Reader, EveryTruncationOfEveryFormIsRefused)
{
    // The other two forms stay whole, so a refusal can only come from the one that was cut.
    for (std::size_t f = 0; f < 3; ++f) {
        const std::string full = programForms()[f].text;
        // Trailing blanks and line ends are left out of the range, because a form that loses only
        // those is still complete. The longest cut lacks just the last visible character; the
        // shortest is an empty text.
        const std::size_t end = full.find_last_not_of(" \r\n") + 1;
        for (std::size_t cut = 0; cut < end; ++cut) {
            std::vector<FormSource> forms = programForms();
            forms[f].text = full.substr(0, cut);
            ASSERT_FALSE(read(forms).has_value()) << forms[f].name << " cut at " << cut;
        }
    }
}

TEST(Reader, DamagedFormsAreRefused)
{
    // `form` is 0 for the start window, 1 for the notice window and 2 for the service window. Some
    // edits sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold, and Flags
    // 13 is the valid 5 (4 + 1) with the bit 8 added. UnitCount 5 includes the window's own
    // record, so 4 no longer matches. The four bytes added to the caption are a character that GBK
    // does not have.
    struct Case {
        const char* what;
        std::size_t form;
        std::string from, to;
    } cases[] = {
        {"wrong type", 0, "Width = 451", "Width = \"451\""},
        {"switch as integer", 0, "EscCloses = true", "EscCloses = 1"},
        {"value out of range", 0, "Width = 451", "Width = 4294967296"},
        {"unknown record field", 0, "TabOrder = 0", "TabOrder = 0\nTag = 1"},
        {"unknown binding field", 0, "Handler = \"StartWindow_Button7_Click\" }",
         "Handler = \"StartWindow_Button7_Click\", Tag = 1 }"},
        {"unknown top-level field", 1, "WindowId = 0x52010038", "WindowId = 0x52010038\nTag = 1"},
        {"unknown end field", 1, "UnitCount = 5", "UnitCount = 5\nTag = 1"},
        {"negative width", 1, "Width = 296", "Width = -296"},
        {"negative height", 1, "Height = 24", "Height = -24"},
        {"empty control name", 1, "Name = \"标签2\"", "Name = \"\""},
        {"missing field", 1, "Height = 180\n", "\n"},
        {"missing picture", 0, "\"weapon.jpg\"", "\"no-such.jpg\""},
        {"text not encodable in GBK", 2, "客服QQ咨询", "客服QQ咨询\xF0\x9F\x98\x80"},
        {"window record not first", 1, "TypeId = 0x00010001  # window", "TypeId = 0x0001000a"},
        {"second window record", 1, "TypeId = 0x0001000a  # Label", "TypeId = 0x00010001"},
        {"invalid window id", 1, "WindowId = 0x52010038", "WindowId = 0x50010038"},
        {"serial 0", 1, "UnitId = 0x1601007a", "UnitId = 0x16000000"},
        {"control id of a window record", 2, "UnitId = 0x06010056", "UnitId = 0x16010056"},
        {"duplicate id across windows", 2, "UnitId = 0x1601005b", "UnitId = 0x1601007f"},
        {"duplicate serial of another kind", 2, "UnitId = 0x1601005b", "UnitId = 0x16010001"},
        {"serial beyond the last id", 2, "UnitId = 0x1601005b", "UnitId = 0x16010085"},
        {"duplicate name", 1, "Name = \"标签2\"", "Name = \"标签3\""},
        {"container not 0", 1, "Container = 0", "Container = 0x1601007a"},
        {"unknown flag", 1, "Flags = 5", "Flags = 13"},
        {"overlapping controls", 2, "Top = 80", "Top = 70"},
        {"two bindings for one event", 1, "Events = [{ EventNumber = 0, Handler = \"NoticeWindow_Button1_Click\" }]",
         "Events = [{ EventNumber = 0, Handler = \"NoticeWindow_Button1_Click\" }, { EventNumber = 0, Handler = \"\" }]"},
        {"unit count does not match", 1, "UnitCount = 5", "UnitCount = 4"},
        {"not TOML", 0, "[[Units]]", "[[Units"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each case breaks one place in otherwise good forms. A refusal must also leave a message,
        // which the next check requires.
        EXPECT_FALSE(read(withEdit(c.form, c.from, c.to), &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Reader, CodesAreReadUpToTheirLastValueAndRefusedBeyond)
{
    // Pairs such as DisplayMode 2 and 3 mark the last accepted value and the first refused one. In
    // the final case false is not taken for the code 0, although the two are numerically equal:
    // the TOML type has to match as well.
    struct Case {
        const char* what;
        std::size_t form;
        std::string from, to;
        bool accepted;
    } cases[] = {
        {"display mode centred", 0, "DisplayMode = 1", "DisplayMode = 2", true},
        {"display mode 3", 0, "DisplayMode = 1", "DisplayMode = 3", false},
        {"display mode 7", 0, "DisplayMode = 1", "DisplayMode = 7", false},
        {"display mode -1", 0, "DisplayMode = 1", "DisplayMode = -1", false},
        {"picture mode 0", 1, "PictureMode = 1", "PictureMode = 0", false},
        {"picture mode 3", 1, "PictureMode = 1", "PictureMode = 3", false},
        {"window border 1", 1, "Border = 2", "Border = 1", false},
        {"position at left and top", 1, "Position = 1", "Position = 0", true},
        {"position 2", 1, "Position = 1", "Position = 2", false},
        {"button type 2", 1, "ButtonType = 1", "ButtonType = 2", false},
        {"label right-aligned", 1, "HAlign = 0", "HAlign = 2", true},
        {"label h-align 3", 1, "HAlign = 0", "HAlign = 3", false},
        {"label bottom", 1, "VAlign = 1", "VAlign = 2", true},
        {"label v-align 3", 1, "VAlign = 1", "VAlign = 3", false},
        {"edit box border 2", 2, "Border = 1", "Border = 2", false},
        {"scroll bars 1", 2, "ScrollBars = 0", "ScrollBars = 1", false},
        {"edit alignment 3", 2, "Alignment = 0", "Alignment = 3", false},
        {"password input", 2, "InputMode = 0", "InputMode = 2", true},
        {"input mode 3", 2, "InputMode = 0", "InputMode = 3", false},
        {"code as a switch", 2, "InputMode = 0", "InputMode = false", false},
    };
    for (const Case& c : cases) {
        std::string error;
        // The reader's message is printed with a mismatch, which explains a form that was refused
        // against expectation.
        EXPECT_EQ(read(withEdit(c.form, c.from, c.to), &error).has_value(), c.accepted) << c.what << ": " << error;
    }
}

// What the reader takes but the platform cannot build: read without error,
// and the unit is not creatable, so that its window's load fails.
TEST(Reader, UnitsThatCannotBeCreatedAreReadAndMarked)
{
    // The unedited forms come first: every unit in them can be created, so a unit that fails below
    // does so because of its edit.
    std::optional<DefinitionSet> program = read(programForms());
    ASSERT_TRUE(program);
    for (const WindowDefinition& w : program->Windows)
        for (const UnitRecord& u : w.Units)
            EXPECT_TRUE(isCreatable(u)) << u.Name;

    // The order line occurs in many records, so the text is tied to the comment before the end
    // block, which only the last record, the bar's, precedes. That record has no property table,
    // and the edit adds one.
    const std::string barEnd = "TabOrder = 0\n\n# Marks the end";
    // The whole record serves as search text because its single lines recur elsewhere. A property
    // table can only be added after all of the record's plain fields, since TOML assigns every key
    // below a table heading to that table.
    const std::string pickerRecord = "Name = \"颜色选择器1\"\nLeft = 336\nTop = 64\nWidth = 80\nHeight = 24\n"
                                     "Container = 0\nFlags = 5  # Visible, TabStop\nTabOrder = 0\n";
    struct Case {
        const char* what;
        std::size_t form;
        std::string from, to;
        UnitId unit; // 0: the window's own record
    } cases[] = {
        // Its property set, of the picture box, is not looked at.
        {"unknown kind", 0, "TypeId = 0x00010006", "TypeId = 0x00010099", ids::kStartPicBox1},
        {"newer layout", 0, "DisplayMode = 1", "DisplayMode = 1\nZoom = 2", ids::kStartPicBox1},
        {"property of another kind", 0, "DisplayMode = 1", "DisplayMode = 1\nCaption = \"x\"", ids::kStartPicBox1},
        {"newer layout of a window", 1, "Position = 1", "Position = 1\nOpacity = 50", 0},
        {"vertical bar", 0, barEnd, "TabOrder = 0\n\n[Units.Properties]\nVertical = true\n\n# Marks the end", ids::kStartSuperBar1},
        {"transparent entry", 0, pickerRecord, pickerRecord + "\n[Units.Properties]\nAllowTransparent = true\n",
         ids::kStartColorPicker1},
        {"push-like check box", 0, "PushLike = false", "PushLike = true", ids::kStartCheckBox8},
        {"flat check box", 0, "Flat = false", "Flat = true", ids::kStartCheckBox8},
        {"multi-line edit box", 2, "MultiLine = false", "MultiLine = true", ids::kServiceEditBox1},
        {"label border", 1, "Border = 0", "Border = 1", ids::kNoticeLabel3},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<DefinitionSet> set = read(withEdit(c.form, c.from, c.to), &error);
        // Reading has to succeed here. Refusing the form would be a failure of this test, even
        // though the unit cannot be built.
        ASSERT_TRUE(set) << c.what << ": " << error;
        // Id 0 finds the window's own record; any other id is looked up among the units of the
        // edited form.
        const UnitRecord* u = set->Windows[c.form].unitById(c.unit);
        ASSERT_TRUE(u) << c.what;
        EXPECT_FALSE(isCreatable(*u)) << c.what;
    }
}

TEST(Reader, ControlsThatTouchAreAcceptedAndOverlapsRefused)
{
    // The first label covers columns 40 to 99 and rows 40 to 59. A second one at left 100 starts
    // just beyond it, while at 99 it shares one column. On the other side, left -20 with width 60
    // ends at column 39 and is accepted, and -19 ends at 40 and is not. Positions may therefore be
    // negative, unlike widths and heights.
    struct Case {
        const char* what;
        int left, top; // of the second label; the first lies at (40, 40), 60 x 20
        bool accepted;
    } cases[] = {
        {"shared right edge", 100, 40, true},  {"shared bottom edge", 40, 60, true},
        {"shared left edge", -20, 40, true},   {"shared top edge", 40, 20, true},
        {"shared corner", 100, 60, true},      {"one column over the right", 99, 40, false},
        {"one row over the bottom", 40, 59, false}, {"one column over the left", -19, 40, false},
        {"one row over the top", 40, 21, false},    {"one pixel over the corner", 99, 59, false},
    };
    for (const Case& c : cases) {
        // One form alone is a complete input; the reader does not insist on the program's three
        // windows.
        const std::vector<FormSource> form = {
            {"small.toml", test::smallForm({{UnitTypeId::Label, "a", 40, 40, 60, 20, FlagVisible},
                                            {UnitTypeId::Label, "b", c.left, c.top, 60, 20, FlagVisible}})}};
        std::string error;
        EXPECT_EQ(read(form, &error).has_value(), c.accepted) << c.what << ": " << error;
    }
}

TEST(Reader, BindingHandlersByName)
{
    std::optional<DefinitionSet> set = read(programForms());
    ASSERT_TRUE(set);
    // A static variable can be used in the lambda without a capture, so the routines carry no
    // state of their own.
    static int calls = 0;
    HandlerTable table;
    for (const char* name : {"StartWindow_Button1_Click", "StartWindow_Button2_Click", "StartWindow_Button3_Click",
                             "StartWindow_Button4_Click", "StartWindow_Button5_Click", "StartWindow_Button6_Click",
                             "StartWindow_Button7_Click", "NoticeWindow_Button1_Click", "ServiceWindow_Button1_Click",
                             "ServiceWindow_Button2_Click"})
        table.emplace_back(name, [] { ++calls; });
    std::string error;
    // Binding connects the handler names in the forms with the routines of the table. Until it has
    // succeeded, the lookups below have nothing to return.
    ASSERT_TRUE(bindHandlers(*set, table, &error)) << error;
    Handler h = set->findHandler(ids::kStartWindow, ids::kStartButton7, 0); // 按钮7
    ASSERT_NE(h, nullptr);
    h();
    EXPECT_EQ(calls, 1);
    // A missing binding is an ordinary result, a null handler, both for a control without events
    // and for an event number the control does not use.
    EXPECT_EQ(set->findHandler(ids::kServiceWindow, ids::kServiceButton3, 0), nullptr); // 按钮3 has no binding
    EXPECT_EQ(set->findHandler(ids::kStartWindow, ids::kStartButton7, 1), nullptr);  // another event

    // The last name added is the one removed. Binding fails as soon as a form names a handler that
    // the table lacks, and the message must contain that name, so the gap is found at load and not
    // at the click.
    table.pop_back(); // ServiceWindow_Button2_Click no longer has a routine
    EXPECT_FALSE(bindHandlers(*set, table, &error));
    EXPECT_NE(error.find("ServiceWindow_Button2_Click"), std::string::npos);
}

TEST(Reader, EmptyPropertySetsTakeTheKindsDefaults)
{
    std::optional<DefinitionSet> set = read(programForms());
    ASSERT_TRUE(set);
    const WindowDefinition* start = set->findWindow(ids::kStartWindow);
    ASSERT_TRUE(start);
    // The bar's record and the colour picker's have no property table in the form, so these values
    // come from the defaults of their kinds.
    const auto& bar = start->unitById(ids::kStartSuperBar1)->props<SuperBarProperties>();
    EXPECT_EQ(bar.Minimum, 0);
    EXPECT_EQ(bar.Maximum, 100);
    EXPECT_EQ(bar.Position, 30);
    EXPECT_EQ(bar.SmallStep, 1);
    EXPECT_EQ(bar.LargeStep, 10);
    EXPECT_FALSE(bar.Vertical);
    EXPECT_EQ(start->unitById(ids::kStartColorPicker1)->props<ColorPickerProperties>().Color, 0x000000u);
}

TEST(Lookups, InvalidIdsFindNothing)
{
    std::optional<DefinitionSet> set = read(programForms());
    ASSERT_TRUE(set);
    // Malformed ids and a well-formed id that belongs to no window all end the same way, in a null
    // pointer.
    EXPECT_EQ(set->findWindow(0x52000000), nullptr); // serial 0
    EXPECT_EQ(set->findWindow(0x50010001), nullptr); // sub-kind 0
    EXPECT_EQ(set->findWindow(0x52010002), nullptr); // names no window
    const WindowDefinition* notice = set->findWindow(ids::kNoticeWindow);
    ASSERT_TRUE(notice);
    // Id 0 stands for the window, whose record is at index 0, so controls start at 1. Not found is
    // -1, which must not be confused with that valid 0.
    EXPECT_EQ(notice->indexOfUnit(0), 0);          // the window itself
    EXPECT_EQ(notice->indexOfUnit(ids::kNoticeButton1), 4); // 按钮1
    EXPECT_EQ(notice->indexOfUnit(ids::kStartPicBox1), -1); // a control of another window
    // The notice window has five records, 0 to 4, so 5 is the first index past the end and gives
    // null.
    EXPECT_EQ(notice->unitAt(5), nullptr);
}
