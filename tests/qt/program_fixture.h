// The real program in-process: its definitions, handlers and windows on the
// offscreen platform, with the links recorded instead of opened.
#pragma once

#include "app/program_description.h"
#include "app/start_routine.h"
#include "platform/desktop/link_opener.h"
#include "platform/live_window.h"
#include "platform/runtime.h"
#include "windows/ids.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lansun::test {

inline constexpr WindowId kStart = ids::kStartWindow;
inline constexpr WindowId kNotice = ids::kNoticeWindow;
inline constexpr WindowId kService = ids::kServiceWindow;

// An end routine that counts its runs.
inline int g_endRuns = 0;
inline void countEnd() { ++g_endRuns; }

// Takes the fatal-error box and the process end instead of showing and ending.
struct FatalCapture {
    FatalCapture()
    {
        platform::setFatalBoxForTesting([this](const QString& c, const QString& t) {
            caption = c;
            text = t;
        });
        platform::setProcessExitForTesting([this](int c) { code = c; });
    }
    ~FatalCapture()
    {
        platform::setFatalBoxForTesting({});
        platform::setProcessExitForTesting({});
    }
    QString caption, text;
    int code = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetRuntimeForTesting();
        platform::desktop::setLinkOpenerForTesting([this](const std::string& link) { links.push_back(link); });
        platform::InitializeRuntime(app::programDescription());
        platform::LoadStartWindow(kStart);
        start = window(kStart);
        ASSERT_TRUE(start);
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    }

    void TearDown() override
    {
        platform::resetRuntimeForTesting();
        platform::desktop::setLinkOpenerForTesting({});
    }

    static platform::LiveWindow* window(WindowId id) { return platform::runtime().loadedWindow(id); }

    static int indexOf(platform::LiveWindow* w, const std::string& name)
    {
        for (std::size_t i = 0; i < w->definition().Units.size(); ++i)
            if (w->definition().Units[i].Name == name)
                return static_cast<int>(i);
        ADD_FAILURE() << "no control " << name;
        return -1;
    }

    static QWidget* control(platform::LiveWindow* w, const std::string& name) { return w->control(indexOf(w, name)); }

    static std::string focusedName(platform::LiveWindow* w)
    {
        const int i = w->indexOfControl(QApplication::focusWidget());
        return i > 0 ? w->definition().Units[static_cast<std::size_t>(i)].Name : std::string("(none)");
    }

    static void click(platform::LiveWindow* w, const std::string& name)
    {
        QWidget* c = control(w, name);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
    }

    // A key as the user types it: to whatever has the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        ASSERT_TRUE(target);
        QTest::keyClick(target, k, mods);
    }

    // Clicks a button that opens a modal window and runs `body` while that
    // window is open, inside the nested loop; closes the window afterwards if
    // the body left it open.
    void whileModal(const std::string& button, WindowId modal, const std::function<void(platform::LiveWindow*)>& body)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            platform::LiveWindow* w = window(modal);
            EXPECT_TRUE(w) << "the modal window is not loaded";
            if (w) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                body(w);
            }
            ran = true;
            if (platform::LiveWindow* still = window(modal))
                still->close();
        });
        click(start, button);
        EXPECT_TRUE(ran);
    }

    platform::LiveWindow* start = nullptr;
    std::vector<std::string> links;
};

} // namespace lansun::test
