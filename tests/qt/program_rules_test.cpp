// Window rules on small forms loaded into the platform in-process: what a
// hidden or disabled control does to the tab stops and the Enter key, and the
// window events a load and a close raise, caught by recording handlers.
#include "program_fixture.h"

#include "platform/commands.h"
#include "tests/unit/small_form.h"

#include <QFile>
#include <QTemporaryDir>

using namespace lansun;
using namespace lansun::test;

namespace {

// Window events as numbers; a button's click as 100 + its list index.
std::vector<int> g_log;

template <int N> void record() { g_log.push_back(N); }

void destroyWhileLoading() { delete platform::runtime().loadedWindow(kSmallWindow); }

const std::string kWindowEvents =
    "Events = [{ EventNumber = 0, Handler = \"Loaded\" }, { EventNumber = 3, Handler = \"Moved\" },\n"
    "  { EventNumber = 4, Handler = \"Resized\" }, { EventNumber = 12, Handler = \"CloseRequest\" },\n"
    "  { EventNumber = 1, Handler = \"AboutToClose\" }, { EventNumber = 2, Handler = \"Destroyed\" }]";

std::string button(int index, bool isDefault)
{
    return "Events = [{ EventNumber = 0, Handler = \"Click" + std::to_string(index) +
           "\" }]\n\n[Units.Properties]\nCaption = \"b\"\nButtonType = " + (isDefault ? "1" : "0");
}

class SmallFormTest : public ::testing::Test {
protected:
    void TearDown() override { platform::resetRuntimeForTesting(); }

    // Reads `form` as the program's only window and loads it not modally.
    void load(const std::string& form, Handler onLoaded = &record<0>)
    {
        platform::resetRuntimeForTesting();
        g_log.clear();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("small.toml"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(form.data(), static_cast<qint64>(form.size()));
        out.close();
        description = app::programDescription();
        description.FormResources = {path};
        description.Handlers = {{"Loaded", onLoaded},          {"Moved", &record<3>},
                                {"Resized", &record<4>},       {"CloseRequest", &record<12>},
                                {"AboutToClose", &record<1>},  {"Destroyed", &record<2>},
                                {"Click1", &record<101>},      {"Click2", &record<102>},
                                {"Click3", &record<103>},      {"Click4", &record<104>}};
        FatalCapture fatal;
        platform::InitializeRuntime(description);
        ASSERT_TRUE(fatal.text.isEmpty()) << fatal.text.toStdString();
        // A handler may destroy the window while it loads: then nothing is loaded.
        platform::loadWindow(kSmallWindow, nullptr, false);
        window = platform::runtime().loadedWindow(kSmallWindow);
        if (window) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
    }

    // A key as the user types it: to the focused control, or else the window.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window, key, mods);
    }

    std::string focusedName() const
    {
        const int i = window->indexOfControl(QApplication::focusWidget());
        return i > 0 ? window->definition().Units[static_cast<std::size_t>(i)].Name : std::string("(none)");
    }

    QTemporaryDir dir;
    platform::ProgramDescription description;
    platform::LiveWindow* window = nullptr;
};

// Buttons a and b are plain tab stops; the hidden and the disabled one come
// first in tab order (the higher list index first) and must be passed over.
const std::vector<SmallUnit> kTabStops = {
    {UnitTypeId::Button, "a", 8, 8, 60, 24, FlagVisible | FlagTabStop, button(1, false)},
    {UnitTypeId::Button, "b", 8, 40, 60, 24, FlagVisible | FlagTabStop, button(2, false)},
    {UnitTypeId::Button, "disabled", 8, 72, 60, 24, FlagVisible | FlagDisabled | FlagTabStop, button(3, false)},
    {UnitTypeId::Button, "hidden", 8, 104, 60, 24, FlagTabStop, button(4, false)},
};

} // namespace

TEST_F(SmallFormTest, FirstFocusAndTabPassOverHiddenAndDisabledControls)
{
    load(smallForm(kTabStops));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTabOrder(), (std::vector<int>{2, 1}));
    EXPECT_EQ(focusedName(), "b");
    std::vector<std::string> forward, backward;
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        forward.push_back(focusedName());
    }
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(focusedName());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(SmallFormTest, EnterPassesOverADisabledDefaultButton)
{
    // List order: a disabled default button, a plain one with the focus, an
    // enabled default button: Enter clicks the enabled one.
    load(smallForm({
        {UnitTypeId::Button, "disabled default", 8, 8, 60, 24, FlagVisible | FlagDisabled | FlagTabStop,
         button(1, true)},
        {UnitTypeId::Button, "plain", 8, 40, 60, 24, FlagVisible | FlagTabStop, button(2, false)},
        {UnitTypeId::Button, "default", 8, 72, 60, 24, FlagVisible, button(3, true)},
    }));
    ASSERT_TRUE(window);
    ASSERT_EQ(focusedName(), "plain");
    g_log.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(g_log, (std::vector<int>{103}));
    EXPECT_EQ(focusedName(), "plain"); // the focus stays where it was
}

TEST_F(SmallFormTest, LoadAndCloseRaiseTheWindowEventsInOrder)
{
    load(smallForm({}, kWindowEvents));
    ASSERT_TRUE(window);
    EXPECT_EQ(g_log, (std::vector<int>{0, 3, 4}));
    g_log.clear();
    window->close(); // as a close request from the window manager
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::runtime().loadedWindow(kSmallWindow); }));
    EXPECT_EQ(g_log, (std::vector<int>{12, 1, 2}));
}

TEST_F(SmallFormTest, ALoadStopsRaisingEventsOnceAHandlerDestroyedTheWindow)
{
    load(smallForm({}, kWindowEvents), &destroyWhileLoading);
    EXPECT_FALSE(window);
    EXPECT_EQ(g_log, (std::vector<int>{2}));
}

TEST_F(ProgramTest, LoadingAMinimisedWindowRestoresIt)
{
    start->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isMinimized(); }));
    const platform::TypedArgument args[] = {platform::windowArgument(kStart, 0x06010000)};
    EXPECT_EQ(platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 1, args)[0], 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start->isMinimized(); }));
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(platform::runtime().loaded.size(), 1u); // the same window, not a second one
}
