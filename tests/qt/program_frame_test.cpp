// Windows sized for the frame the window manager announces before their
// first map, so that they are shown and first painted at their final size.
#include "program_fixture.h"

#include "platform/desktop/frame_extents.h"

#include <QWindow>

#include <map>

using namespace lansun;
using namespace lansun::test;

namespace {

// The frame this platform gives a titled window once shown: announced as
// is, so that nothing corrects it after the map.
QMargins platformFrame()
{
    QWidget probe(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    probe.show();
    return probe.windowHandle()->frameMargins();
}

// Each window's sizes from its first show on, each change once.
struct Sizes : QObject {
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<platform::LiveWindow*>(watched);
        if (!w || !(e->type() == QEvent::Show || e->type() == QEvent::Paint || e->type() == QEvent::Resize))
            return false;
        if (e->type() == QEvent::Paint)
            firstPaint.try_emplace(w->windowId(), w->size());
        std::vector<QSize>& seen = shown[w->windowId()];
        if ((e->type() == QEvent::Show || !seen.empty()) && (seen.empty() || seen.back() != w->size()))
            seen.push_back(w->size());
        return false;
    }
    std::map<WindowId, std::vector<QSize>> shown;
    std::map<WindowId, QSize> firstPaint;
};

QSize outerSize(const platform::LiveWindow* w)
{
    const UnitRecord& own = w->definition().window();
    return {own.Width, own.Height};
}

} // namespace

class AnnouncedFrame : public ProgramTest {
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&sizes);
        frame = platformFrame();
        ASSERT_FALSE(frame.isNull()) << "the platform draws no frame: nothing to announce";
        platform::desktop::setFrameExtentsForTesting([this](QWidget* w) {
            asked.push_back(w->windowTitle().toStdString());
            const auto* live = qobject_cast<platform::LiveWindow*>(w);
            controlsBuiltWhenAsked.push_back(!live || live->control(1));
            return answer();
        });
        ProgramTest::SetUp();
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        platform::desktop::setFrameExtentsForTesting({});
        qApp->removeEventFilter(&sizes);
    }

    virtual std::optional<QMargins> answer() { return frame; }

    // Shown at the client size the frame leaves, first painted at it, never resized.
    void expectShownOnceAtFinalSize(const platform::LiveWindow* w)
    {
        const WindowId id = w->windowId();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.firstPaint.count(id) > 0; }));
        const QSize client = outerSize(w).shrunkBy(frame);
        EXPECT_EQ(sizes.shown[id], std::vector<QSize>{client});
        EXPECT_EQ(sizes.firstPaint[id], client);
    }

    QMargins frame;
    Sizes sizes;
    std::vector<std::string> asked;
    std::vector<bool> controlsBuiltWhenAsked;
};

TEST_F(AnnouncedFrame, WindowsAreShownAndFirstPaintedAtTheirFinalClientSize)
{
    expectShownOnceAtFinalSize(start);
    for (const auto& [button, modal] : {std::pair{"按钮1", kNotice}, std::pair{"按钮2", kService}})
        whileModal(button, modal, [&](platform::LiveWindow* w) { expectShownOnceAtFinalSize(w); });
}

TEST_F(AnnouncedFrame, EachKindOfWindowAsksOnce)
{
    const std::string startTitle = start->windowTitle().toStdString();
    for (int round = 0; round < 2; ++round) {
        whileModal("按钮1", kNotice, [](platform::LiveWindow*) {});
        whileModal("按钮2", kService, [](platform::LiveWindow*) {});
    }
    // The two secondary windows are framed alike: the first one's answer serves both.
    EXPECT_EQ(asked, (std::vector<std::string>{startTitle, "提示：请更新最新版进行游戏体验"}));
}

TEST_F(AnnouncedFrame, IsAskedBeforeTheControlsAreBuiltSoThatTheAnswerComesMeanwhile)
{
    whileModal("按钮1", kNotice, [](platform::LiveWindow*) {});
    EXPECT_EQ(controlsBuiltWhenAsked, (std::vector<bool>{false, false}));
}

class SilentManager : public AnnouncedFrame {
protected:
    std::optional<QMargins> answer() override { return std::nullopt; }
};

TEST_F(SilentManager, IsAskedOnceAndTheWindowsAreMeasuredOnceMapped)
{
    whileModal("按钮1", kNotice, [](platform::LiveWindow* w) {
        EXPECT_EQ(w->frameGeometry().size(), QSize(310, 180));
    });
    EXPECT_EQ(asked, std::vector<std::string>{start->windowTitle().toStdString()});
    EXPECT_EQ(start->frameGeometry().size(), QSize(451, 349));
}
