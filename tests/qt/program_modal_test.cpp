// Modal loads: the secondary windows in front of a disabled StartWindow.
#include "program_fixture.h"

#include "platform/commands.h"
#include "platform/geometry.h"

#include <QScreen>

using namespace lansun;
using namespace lansun::test;

TEST_F(ProgramTest, StartWindowIsDisabledWhileASecondaryWindowIsOpen)
{
    for (const auto& [button, modal] : {std::pair{"按钮1", kNotice}, std::pair{"按钮2", kService}}) {
        bool enabledAtDestruction = false;
        whileModal(button, modal, [&](platform::LiveWindow* w) {
            EXPECT_FALSE(start->platformEnabled());
            EXPECT_TRUE(w->modalMark());
            // The window keeps its look: its controls are not greyed.
            EXPECT_TRUE(control(start, "按钮3")->isEnabled());
            click(start, "按钮3");
            QTest::keyClick(control(start, "按钮7"), Qt::Key_Return);
            EXPECT_TRUE(links.empty()) << "a disabled window took input";
            // A close request from outside is refused while the handler waits.
            start->close();
            EXPECT_TRUE(window(kStart));
            QObject::connect(w, &QObject::destroyed, [&] { enabledAtDestruction = start->platformEnabled(); });
            key(Qt::Key_Escape);
        });
        EXPECT_TRUE(enabledAtDestruction) << "StartWindow must be enabled before the window goes";
        EXPECT_TRUE(start->platformEnabled());
        EXPECT_FALSE(window(modal));
        click(start, "按钮3");
        EXPECT_EQ(links.size(), 1u) << "StartWindow takes clicks again at once";
        links.clear();
    }
}

TEST_F(ProgramTest, ActivatingTheDisabledStartWindowActivatesTheModalWindow)
{
    whileModal("按钮2", kService, [this](platform::LiveWindow* service) {
        start->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowActive(service));
        EXPECT_EQ(QApplication::activeWindow(), service);
    });
}

TEST_F(ProgramTest, FocusReturnsToTheClickedButtonAfterTheModalWindow)
{
    control(start, "按钮1")->setFocus();
    whileModal("按钮1", kNotice, [](platform::LiveWindow*) {});
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    EXPECT_EQ(focusedName(start), "按钮1");
}

TEST_F(ProgramTest, SecondaryWindowsAreOwnedCentredAndSized)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto centred = [&](const UnitRecord& own) {
        const Point p = centredPosition(screen.width(), screen.height(), own.Width, own.Height);
        return QPoint(p.x, p.y);
    };
    EXPECT_EQ(start->frameGeometry().topLeft(), centred(start->definition().window()));
    EXPECT_EQ(start->frameGeometry().size(), QSize(451, 349));
    EXPECT_FALSE(start->parentWidget()); // no owner: a task-bar button
    for (const auto& [button, modal, size] :
         {std::tuple{"按钮1", kNotice, QSize(310, 180)}, std::tuple{"按钮2", kService, QSize(247, 134)}}) {
        whileModal(button, modal, [&](platform::LiveWindow* w) {
            EXPECT_EQ(w->frameGeometry().size(), size);
            EXPECT_EQ(w->frameGeometry().topLeft(), centred(w->definition().window()));
            EXPECT_EQ(w->parentWidget(), platform::runtime().ownerWindow); // owned: no task-bar button
            EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(w->minimumSize(), w->maximumSize()); // fixed frame
            EXPECT_FALSE(w->windowIcon().isNull());
            // The user moves it; the next load centres it again.
            w->move(w->pos() + QPoint(30, 20));
        });
    }
    whileModal("按钮1", kNotice, [&](platform::LiveWindow* w) {
        EXPECT_EQ(w->frameGeometry().topLeft(), centred(w->definition().window()));
    });
}

TEST_F(ProgramTest, LoadingALoadedWindowActivatesItAndReturnsAtOnce)
{
    const platform::TypedArgument args[] = {platform::windowArgument(kStart, ids::kStartWindowRecord), platform::omittedArgument(),
                                            platform::booleanArgument(true)};
    const platform::CommandResult r = platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 3, args);
    EXPECT_EQ(r, (platform::CommandResult{1, 0, 0}));
    EXPECT_TRUE(start->platformEnabled()); // nothing was disabled, no loop ran
}

TEST_F(ProgramTest, LoadWindowRefusesUnknownWindowsAndUnloadedParents)
{
    const platform::TypedArgument unknown[] = {platform::windowArgument(0x52010002, 0x06010001)};
    EXPECT_EQ(platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 1, unknown)[0], 0u);
    const platform::TypedArgument badParent[] = {platform::windowArgument(kNotice, ids::kNoticeWindowRecord),
                                                 platform::windowArgument(kService, ids::kServiceWindowRecord),
                                                 platform::booleanArgument(true)};
    EXPECT_EQ(platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 3, badParent)[0], 0u);
    EXPECT_FALSE(window(kNotice));
    EXPECT_TRUE(start->platformEnabled());
}

TEST_F(ProgramTest, OpenWebAddressPassesTheTextUnchangedOrTheDefault)
{
    const char* link = "  http://pan.example.net/s/a b?c=%20  ";
    const platform::TypedArgument text[] = {platform::textArgument(link)};
    EXPECT_EQ(platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, text),
              (platform::CommandResult{0, 0, 0}));
    const platform::TypedArgument omitted[] = {platform::omittedArgument()};
    platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, omitted);
    EXPECT_EQ(links, (std::vector<std::string>{link, platform::kDefaultWebAddress}));
}
