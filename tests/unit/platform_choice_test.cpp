/*
 * Checks which Qt platform name is chosen from the environment and how that name enters the
 * program's arguments. choosePlatform sees the environment only through a lookup function, so each
 * case supplies its own map and leaves the process environment alone. PlatformArguments then
 * builds a new argument list with "-platform" and the name right after the program name, ahead of
 * the arguments already there.
 */
#include "platform/desktop/platform_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using lansun::platform::desktop::choosePlatform;
using lansun::platform::desktop::PlatformArguments;

namespace {

// The lookup refers to the map and returns pointers into its strings, so the map must outlive it.
// A missing variable gives nullptr, as getenv does, which keeps it distinct from one set to an
// empty string.
lansun::platform::desktop::EnvironmentLookup lookupIn(const std::map<std::string, std::string>& env)
{
    return [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

} // namespace

TEST(PlatformChoice, XUnlessTheUserChoseAnother)
{
    const struct {
        std::map<std::string, std::string> env;
        std::string platform;
    } cases[] = {
        {{{"DISPLAY", ":0"}}, "xcb"},
        {{}, "xcb"}, // no display at all: the display check tells the user
        // A Wayland desktop with an X server beside it.
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, "xcb"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, "xcb"},
        // The user's own choice wins; an empty one is none.
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, "wayland"},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, "offscreen"},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, "wayland;xcb"},
        {{{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.env)
            shown += name + "=" + value + " ";
        EXPECT_EQ(choosePlatform(lookupIn(c.env)), c.platform) << shown;
    }
}

TEST(PlatformArguments, NamedRightAfterTheProgram)
{
    std::string program = "lansun", extra = "-platform", later = "offscreen";
    // Shaped like main's argv: writable strings with a null pointer behind the last, which argc
    // does not count.
    char* argv[] = {program.data(), extra.data(), later.data(), nullptr};
    PlatformArguments args(3, argv, "xcb");
    ASSERT_EQ(args.argc(), 5);
    const std::vector<std::string> got(args.argv(), args.argv() + args.argc());
    EXPECT_EQ(got, (std::vector<std::string>{"lansun", "-platform", "xcb", "-platform", "offscreen"}));
    // The rebuilt list must end in a null pointer too, at index argc.
    EXPECT_EQ(args.argv()[5], nullptr);
}

TEST(PlatformArguments, WithoutAProgramName)
{
    // With no arguments at all there is no program name to follow, so the pair comes first.
    PlatformArguments args(0, nullptr, "xcb");
    ASSERT_EQ(args.argc(), 2);
    EXPECT_EQ(std::string(args.argv()[0]) + " " + args.argv()[1], "-platform xcb");
    EXPECT_EQ(args.argv()[2], nullptr);
}
