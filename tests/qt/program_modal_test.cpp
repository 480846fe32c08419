// Modal loads: the secondary windows in front of a disabled StartWindow.
#include "program_fixture.h"

#include "platform/commands.h"
#include "platform/geometry.h"

#include <QCheckBox>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <set>

using namespace lansun;
using namespace lansun::test;

TEST_F(ProgramTest, StartWindowIsDisabledWhileASecondaryWindowIsOpen)
{
    for (const auto& [button, modal] : {std::pair{"按钮1", kNotice}, std::pair{"按钮2", kService}}) {
        // Starts as false, so the check also fails if the destroyed signal never comes.
        bool enabledAtDestruction = false;
        // The action runs while the button's handler is still waiting inside the modal load, so
        // everything in it sees the start window in its disabled state.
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
            // The signal comes from within the window's destruction, which catches the order of
            // the two steps. Looking after whileModal returns would only show that both had
            // happened.
            QObject::connect(w, &QObject::destroyed, [&] { enabledAtDestruction = start->platformEnabled(); });
            key(Qt::Key_Escape);
        });
        EXPECT_TRUE(enabledAtDestruction) << "StartWindow must be enabled before the window goes";
        EXPECT_TRUE(start->platformEnabled());
        EXPECT_FALSE(window(modal));
        click(start, "按钮3");
        EXPECT_EQ(links.size(), 1u) << "StartWindow takes clicks again at once";
        // The next round again expects an empty list while its window is open.
        links.clear();
    }
}

namespace {

// Records every input event that reaches a watched widget. Installed after
// the platform's own filters on the controls, so it runs before them: what
// it sees got past the platform's guard.
class InputRecorder : public QObject {
public:
    // Only the kinds are kept, so a repeated event counts once; the test merely asks whether
    // anything arrived.
    std::set<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Painting, focus and similar events are left out because a disabled window may still
        // receive them. ShortcutOverride is included since Qt sends it ahead of a key press.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            seen.insert(e->type());
            break;
        default:
            break;
        }
        // Nothing is swallowed: the recorder observes, and the event goes on as it would without
        // it.
        return false;
    }
};

// Input as the window system delivers it: to the window, not to a control.
using WindowInput = void (*)(QWindow*, QPoint);
// Points are in window coordinates, and Qt itself finds the control beneath them. The key entries
// ignore the point because keys go to the widget with the focus.
const std::pair<const char*, WindowInput> kWindowInputs[] = {
    {"click", [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p); }},
    {"double click", [](QWindow* w, QPoint p) { QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p); }},
    {"right click", [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, p); }},
    {"wheel",
     [](QWindow* w, QPoint p) {
         // An angle of -120 is one notch of a common wheel, turned towards the user.
         QWheelEvent wheel(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         // Delivery is synchronous, so the recorder can be checked as soon as this returns.
         QCoreApplication::sendEvent(w, &wheel);
     }},
    {"space", [](QWindow* w, QPoint) { QTest::keyClick(w, Qt::Key_Space); }},
    {"enter", [](QWindow* w, QPoint) { QTest::keyClick(w, Qt::Key_Return); }},
    {"touch",
     [](QWindow* w, QPoint p) {
         // One device is created at the first touch and shared by all later ones.
         static QPointingDevice* screen = QTest::createTouchDevice();
         // The temporary sequence sends its event when it is destroyed at the end of the
         // statement, so press and release arrive as two separate events.
         QTest::touchEvent(w, screen).press(0, p, w);
         QTest::touchEvent(w, screen).release(0, p, w);
     }},
};

} // namespace

TEST_F(ProgramTest, ADisabledWindowTakesNoInputAndKeepsItsFocus)
{
    InputRecorder recorder;
    start->installEventFilter(&recorder);
    // The search is recursive, so widgets nested inside a control are watched as well.
    for (QWidget* c : start->findChildren<QWidget*>())
        c->installEventFilter(&recorder);
    const auto focusedInStart = [this] {
        // Index 0 is the window's own record, so only a positive index names a control.
        const int i = start->indexOfControl(start->focusWidget());
        return i > 0 ? start->definition().Units[static_cast<std::size_t>(i)].Name : std::string("(none)");
    };
    for (const auto& [opener, modal] : {std::pair{"按钮1", kNotice}, std::pair{"按钮2", kService}}) {
        // Gives the test a known focus to compare with after every input.
        control(start, opener)->setFocus();
        whileModal(opener, modal, [&](platform::LiveWindow*) {
            recorder.seen.clear(); // the click that opened the window
            for (const char* target : {"按钮7", "按钮4", "选择框8", "多功能条1"}) {
                QWidget* c = control(start, target);
                // The centre is translated from the control to the window, since the input is
                // delivered to the window.
                const QPoint at = c->mapTo(start, c->rect().center());
                for (const auto& [input, deliver] : kWindowInputs) {
                    SCOPED_TRACE(std::string(opener) + " open, " + input + " on " + target);
                    deliver(start->windowHandle(), at);
                    EXPECT_TRUE(recorder.seen.empty()) << "an input event reached StartWindow's controls";
                    EXPECT_EQ(focusedInStart(), opener);
                    // Cleared again so that one input which got through is not also blamed on the
                    // next.
                    recorder.seen.clear();
                }
            }
            EXPECT_TRUE(links.empty());
            // A toggled check box opens no link, so the list of links alone would not reveal it.
            EXPECT_FALSE(qobject_cast<QCheckBox*>(control(start, "选择框8"))->isChecked());
            key(Qt::Key_Escape);
        });
        // Enter goes to the button that opened the window, which opens it again.
        start->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        bool reopened = false;
        // Queued before the key press because that press does not return while the reopened window
        // is waiting. The timer fires inside the nested loop, notes the window and closes it,
        // which lets the press finish.
        QTimer::singleShot(0, [&] {
            if (platform::LiveWindow* w = window(modal)) {
                reopened = true;
                w->close();
            }
        });
        key(Qt::Key_Return);
        EXPECT_TRUE(reopened) << "Enter after closing went elsewhere; links: " << links.size();
        links.clear();
    }
}

TEST_F(ProgramTest, ActivatingTheDisabledStartWindowActivatesTheModalWindow)
{
    whileModal("按钮2", kService, [this](platform::LiveWindow* service) {
        start->activateWindow();
        // Lets the activation request and any answer to it take effect before the active window is
        // examined.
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
    // The focus was set before the click and the start window was disabled in between, so this
    // shows that the disabling did not move it.
    EXPECT_EQ(focusedName(start), "按钮1");
}

TEST_F(ProgramTest, SecondaryWindowsAreOwnedCentredAndSized)
{
    // The whole screen is used, not the part left free by panels, and the expected positions are
    // computed from it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto centred = [&](const UnitRecord& own) {
        const Point p = centredPosition(screen.width(), screen.height(), own.Width, own.Height);
        return QPoint(p.x, p.y);
    };
    EXPECT_EQ(start->frameGeometry().topLeft(), centred(start->definition().window()));
    // The recorded size is that of the frame, so it is compared with the frame and not with the
    // client area.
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
    // The previous load left this window 30 to the right and 20 down, so a position that was
    // remembered would fail here.
    whileModal("按钮1", kNotice, [&](platform::LiveWindow* w) {
        EXPECT_EQ(w->frameGeometry().topLeft(), centred(w->definition().window()));
    });
}

// The modal argument is true, yet it has no effect on a window that is already loaded. Were it
// obeyed, the call would disable a window or wait in a loop.
TEST_F(ProgramTest, LoadingALoadedWindowActivatesItAndReturnsAtOnce)
{
    const platform::TypedArgument args[] = {platform::windowArgument(kStart, ids::kStartWindowRecord), platform::omittedArgument(),
                                            platform::booleanArgument(true)};
    const platform::CommandResult r = platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 3, args);
    // The first element is the outcome: 1 here, and 0 for the loads refused in the next test.
    EXPECT_EQ(r, (platform::CommandResult{1, 0, 0}));
    EXPECT_TRUE(start->platformEnabled()); // nothing was disabled, no loop ran
}

// A parent must be loaded and not merely defined: the service window is in the definitions but not
// open. The refusal has to come before anything is disabled.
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
    // The outer spaces would show trimming, the inner space would show encoding, and the existing
    // escape would show decoding or double encoding.
    const char* link = "  http://pan.example.net/s/a b?c=%20  ";
    const platform::TypedArgument text[] = {platform::textArgument(link)};
    EXPECT_EQ(platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, text),
              (platform::CommandResult{0, 0, 0}));
    const platform::TypedArgument omitted[] = {platform::omittedArgument()};
    platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, omitted);
    // One comparison covers both calls, in the order they were made: first the untouched text,
    // then the default for the omitted argument.
    EXPECT_EQ(links, (std::vector<std::string>{link, platform::kDefaultWebAddress}));
}
