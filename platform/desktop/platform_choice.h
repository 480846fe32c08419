// Which toolkit platform the program starts on, and the process arguments
// that name it to the toolkit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lansun::platform::desktop {

// Looks up an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The platform the user chose with QT_QPA_PLATFORM, otherwise X ("xcb"):
// placement, owners, task-bar hints and frame sizes need it, also on a
// Wayland desktop with an X server beside it.
std::string choosePlatform(const EnvironmentLookup& env);

// The process arguments with "-platform NAME" right after the program name,
// so that a platform named later on the command line still wins. The toolkit
// keeps references to argc() and argv(): this object must outlive it.
class PlatformArguments {
public:
    PlatformArguments(int argc, char** argv, std::string platform);
    PlatformArguments(const PlatformArguments&) = delete;
    PlatformArguments& operator=(const PlatformArguments&) = delete;

    int& argc() { return count_; }
    char** argv() { return pointers_.data(); }

private:
    std::string flag_ = "-platform";
    std::string platform_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

} // namespace lansun::platform::desktop
