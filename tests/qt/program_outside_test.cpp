// Windows whose X window went away under them (another client destroyed it,
// or its owner): unloaded as a destroyed window is, deleted only once safe.
#include "program_fixture.h"

#include <QPointer>

using namespace lansun;
using namespace lansun::test;

TEST_F(ProgramTest, ADiscardedSecondaryWindowEndsTheWaitAndGivesTheStartWindowBack)
{
    for (const auto& [button, modal] : {std::pair{"按钮1", kNotice}, std::pair{"按钮2", kService}}) {
        QPointer<platform::LiveWindow> gone;
        whileModal(button, modal, [&](platform::LiveWindow* w) {
            gone = w;
            w->discard();
            EXPECT_TRUE(start->platformEnabled());
            EXPECT_FALSE(window(modal)) << "still among the loaded windows";
            EXPECT_FALSE(w->isVisible());
        });
        // Reaching here at all means the nested loop ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); })) << "the discarded window was never deleted";
        click(start, "按钮3");
        EXPECT_EQ(links.size(), 1u) << "StartWindow takes clicks again";
        links.clear();
    }
}

TEST_F(ProgramTest, AStartWindowDiscardedDuringAModalWaitIsDeletedOnlyAfterIt)
{
    QPointer<platform::LiveWindow> gone = start;
    whileModal("按钮1", kNotice, [&](platform::LiveWindow* notice) {
        start->discard();
        EXPECT_FALSE(window(kStart));
        EXPECT_TRUE(notice->platformEnabled());
        // The handler that runs this loop belongs to StartWindow's button.
        QTest::qWait(120);
        EXPECT_TRUE(gone) << "deleted beneath the waiting handler";
        key(Qt::Key_Escape);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }));
    EXPECT_TRUE(platform::runtime().loaded.empty());
}

TEST_F(ProgramTest, DiscardingTheLastWindowEndsTheProgramAsAClosedOneDoes)
{
    g_endRuns = 0;
    platform::RegisterCleanupRoutine(&countEnd);
    QPointer<platform::LiveWindow> gone = start;
    QTimer::singleShot(0, [this] { start->discard(); });
    platform::RunMessageLoop();
    EXPECT_EQ(platform::runtime().quitCode, 0);
    EXPECT_FALSE(window(kStart));
    platform::runEndSteps();
    EXPECT_EQ(g_endRuns, 1);
    EXPECT_TRUE(gone.isNull());
}
