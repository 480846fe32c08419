// Start, normal end, fatal end and event dispatch of the platform.
#include "program_fixture.h"

#include "actions/links.h"
#include "platform/dispatcher.h"

using namespace lansun;
using namespace lansun::test;

namespace {

// The program's header with one thing changed.
platform::ProgramDescription damaged(const std::function<void(platform::ProgramDescription&)>& change)
{
    // The copy is made by value, so a change for one case cannot leak into the next call.
    platform::ProgramDescription d = app::programDescription();
    change(d);
    return d;
}

} // namespace

// The message loop and the end steps are separate stages: the loop only sets the quit code, and
// the registered routines run when runEndSteps is called afterwards.
TEST_F(ProgramTest, NormalEndRunsEachEndRoutineOnceAndQuitsWithZero)
{
    g_endRuns = 0;
    platform::RegisterCleanupRoutine(&countEnd);
    platform::RegisterCleanupRoutine(&countEnd); // held once
    // A zero timer cannot fire until events are processed, so Escape arrives inside the loop.
    // Pressed directly here, it would close the window before the loop had begun.
    QTimer::singleShot(0, [this] { key(Qt::Key_Escape); });
    platform::RunMessageLoop();
    EXPECT_FALSE(window(kStart));
    EXPECT_EQ(platform::runtime().quitCode, 0);
    EXPECT_EQ(g_endRuns, 0);
    platform::runEndSteps();
    EXPECT_EQ(g_endRuns, 1);
    EXPECT_TRUE(platform::runtime().endRoutines.empty());
    // The first call emptied the list, so a repeated call finds nothing to run and the count stays
    // at 1.
    platform::runEndSteps();
    EXPECT_EQ(g_endRuns, 1);
}

TEST_F(ProgramTest, ClosingASecondaryWindowKeepsTheProgramRunning)
{
    whileModal("按钮2", kService, [](platform::LiveWindow*) {});
    EXPECT_TRUE(window(kStart));
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(platform::runtime().loaded.empty());
}

TEST_F(ProgramTest, LibrariesStartInListOrder)
{
    // Comparing whole vectors checks the number of entries as well as their order, so a missing or
    // additional library fails too.
    EXPECT_EQ(platform::runtime().startedLibraries,
              (std::vector<std::string>{"core library", "extended controls library", "system interface library"}));
}

TEST_F(ProgramTest, EventsDuringCreationOrAfterTheEndReachNoHandler)
{
    const DefinitionSet& set = *platform::runtime().definitions;
    // The lock is a counter. Raising it by hand puts the runtime in the state it has while a
    // window is being created, and it must be lowered again by the same amount.
    ++platform::runtime().eventLock;
    platform::dispatchEvent(set, kStart, ids::kStartButton7, 0);
    --platform::runtime().eventLock;
    EXPECT_TRUE(links.empty());
    // The same event is sent again with the lock down. That it now opens one link shows the lock
    // stopped it before, not a lack of binding.
    platform::dispatchEvent(set, kStart, ids::kStartButton7, 0);
    EXPECT_EQ(links.size(), 1u);
    platform::dispatchEvent(set, kStart, ids::kStartButton7, 1); // not bound: dropped silently
    // Unit 0 is dropped without a fatal end, unlike the unit ids that
    // DispatchFromAnInvalidSourceIsFatal uses.
    platform::dispatchEvent(set, kStart, 0, 0);
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(ProgramTest, TheDefinitionsLiveAsLongAsAWindowBuiltFromThem)
{
    // A weak pointer does not keep the set alive, so expired() tells whether the runtime or a
    // window still holds it.
    const std::weak_ptr<const DefinitionSet> set = platform::runtime().definitions;
    platform::runEndSteps(); // as at a fatal end: the runtime lets go, the window is still there
    EXPECT_FALSE(platform::runtime().definitions);
    ASSERT_FALSE(set.expired());
    // Comparing addresses shows that the window uses the definition inside the shared set and not
    // a copy of it, which is why the set must outlive the runtime's hold.
    EXPECT_EQ(start->definitions().findWindow(kStart), &start->definition());
    key(Qt::Key_Return); // looked up in the window's own set, and locked
    EXPECT_TRUE(links.empty());
    delete start;
    // With the runtime's reference already gone, the window's was the last one.
    EXPECT_TRUE(set.expired());
}

TEST_F(ProgramTest, AHandlerSeesWhichUnitRaisedItsEvent)
{
    // Static storage lets the handler below write to it without a capture.
    static platform::EventSource seen;
    // 按钮6's handler name, bound here to a recording routine.
    static const platform::ProgramDescription recording = damaged([](auto& d) {
        // The binding is by reference, so assigning to handler changes the entry in the copied
        // description. Only this one name is rebound.
        for (auto& [name, handler] : d.Handlers)
            if (name == "StartWindow_Button6_Click")
                handler = [] { seen = platform::currentEventSource(); };
    });
    // The fixture has already started the program with its usual handlers, so that runtime is
    // dropped first. The fixture's start pointer belongs to the old window and is fetched again
    // after the load.
    platform::resetRuntimeForTesting();
    platform::InitializeRuntime(recording);
    platform::LoadStartWindow(kStart);
    start = window(kStart);
    ASSERT_TRUE(start);
    click(start, "按钮6");
    EXPECT_EQ(seen.window, kStart);
    EXPECT_EQ(seen.unit, ids::kStartButton6);
    EXPECT_EQ(platform::currentEventSource().window, 0u); // cleared once the handler returned
}

TEST_F(ProgramTest, DispatchFromAnInvalidSourceIsFatal)
{
    // The rows fail at successive steps of the lookup: the window is not in the set, then the
    // window is found but not the unit, then both are found but the unit's kind raises no events.
    struct Case {
        WindowId window;
        UnitId unit;
        const char* reason;
    } cases[] = {
        {0x52010002, 0x16010067, "未找到引发事件的窗口"},
        {kStart, ids::kNoticeButton1, "未找到引发事件的窗口组件"}, // a control of another window
        {kStart, 0x16010099, "引发事件的窗口组件无效"},
    };
    // The program's set with a unit of a kind that raises no events.
    DefinitionSet set = *platform::runtime().definitions;
    UnitRecord odd;
    odd.TypeId = static_cast<UnitTypeId>(0x00010099);
    odd.UnitId = 0x16010099;
    // The unit goes into the start window of a local copy, which dispatchEvent gets as its
    // argument. The runtime's own definitions stay as they were.
    set.Windows[0].Units.push_back(odd);
    for (const Case& c : cases) {
        FatalCapture fatal;
        // Read before the dispatch, because the check below compares the lock against its level at
        // that moment.
        const int lock = platform::runtime().eventLock;
        EXPECT_THROW(platform::dispatchEvent(set, c.window, c.unit, 0), platform::FatalExit);
        EXPECT_EQ(fatal.text, platform::fatalErrorText(QString::fromUtf8(c.reason)));
        EXPECT_EQ(fatal.code, -1);
        EXPECT_GT(platform::runtime().eventLock, lock) << "the lock stays raised";
        // The raised lock must not carry over, so the next case gets a newly started runtime.
        platform::resetRuntimeForTesting();
        platform::InitializeRuntime(app::programDescription());
    }
}

TEST(FatalError, TheBoxTextIsExact)
{
    EXPECT_EQ(platform::fatalErrorText(QStringLiteral("载入窗口模板数据段出错!")),
              QStringLiteral("运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"));
    // Without a message its labelled line is left out altogether, and just the heading and the
    // blank line remain.
    EXPECT_EQ(platform::fatalErrorText(QString()), QStringLiteral("运行时出错!\r\n\r\n"));
}

TEST(FatalError, DamagedDefinitionsShowTheBoxAndSkipTheEndRoutines)
{
    const platform::ProgramDescription cases[] = {
        damaged([](auto& d) { d.FormResources[1] = QStringLiteral(":/forms/missing.toml"); }),
        damaged([](auto& d) { d.Handlers.pop_back(); }),                        // a handler name without routine
        damaged([](auto& d) { d.PictureResourcePrefix = QStringLiteral(":/nowhere/"); }), // pictures missing
        damaged([](auto& d) { d.LastId = 0x00010050; }),                        // ids beyond the last id
    };
    for (const platform::ProgramDescription& d : cases) {
        platform::resetRuntimeForTesting();
        g_endRuns = 0;
        // Registered before the start that fails, so a count of 0 afterwards means the routine was
        // skipped and not that it was unknown.
        platform::RegisterCleanupRoutine(&countEnd);
        FatalCapture fatal;
        EXPECT_THROW(platform::InitializeRuntime(d), platform::FatalExit);
        EXPECT_EQ(fatal.caption, QStringLiteral("错误"));
        EXPECT_EQ(fatal.text, platform::fatalErrorText(QStringLiteral("载入窗口模板数据段出错!")));
        EXPECT_EQ(fatal.code, -1);
        EXPECT_EQ(g_endRuns, 0);
        EXPECT_TRUE(platform::runtime().loaded.empty()) << "no window is shown";
    }
    platform::resetRuntimeForTesting();
}

// Here the definitions load without trouble and only the requested window id is missing from them,
// so the message names the start window and not the template data.
TEST(FatalError, AStartWindowWithoutDefinitionEndsTheProgram)
{
    platform::resetRuntimeForTesting();
    platform::InitializeRuntime(app::programDescription());
    g_endRuns = 0;
    platform::RegisterCleanupRoutine(&countEnd);
    FatalCapture fatal;
    EXPECT_THROW(platform::LoadStartWindow(0x52010002), platform::FatalExit);
    EXPECT_EQ(fatal.text, platform::fatalErrorText(QStringLiteral("载入启动窗口失败")));
    EXPECT_EQ(g_endRuns, 0);
    platform::resetRuntimeForTesting();
}

TEST(FatalError, TheProcessExitsWith255)
{
    // The threadsafe style runs the test program afresh for the child process instead of
    // continuing in a fork of one that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No FatalCapture is in place, so the fatal end really leaves the process. The box is replaced
    // by an empty routine because nobody could close it. The code -1 keeps only its low eight bits
    // as an exit status, which gives 255.
    EXPECT_EXIT(
        {
            platform::resetRuntimeForTesting();
            platform::setFatalBoxForTesting([](const QString&, const QString&) {});
            platform::InitializeRuntime(damaged([](auto& d) { d.Handlers.clear(); }));
        },
        ::testing::ExitedWithCode(255), "");
}

TEST(RunMessageLoop, ReturnsAtOnceWithoutWindows)
{
    platform::resetRuntimeForTesting();
    platform::InitializeRuntime(app::programDescription());
    platform::RunMessageLoop();
    // The flag is set even though there was no window to wait for.
    EXPECT_TRUE(platform::runtime().loopStarted);
    EXPECT_EQ(platform::runtime().quitCode, 0);
    platform::resetRuntimeForTesting();
}

TEST(InitializeRuntime, MakesTheProgramsFolderTheWorkingDirectory)
{
    platform::resetRuntimeForTesting();
    // Start from another folder, so that the check cannot pass merely because the tests were
    // launched from the program's own.
    QDir::setCurrent(QDir::tempPath());
    platform::InitializeRuntime(app::programDescription());
    EXPECT_EQ(QDir::currentPath(), QCoreApplication::applicationDirPath());
    platform::resetRuntimeForTesting();
}
