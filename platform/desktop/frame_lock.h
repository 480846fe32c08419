// While a window is disabled its frame may neither move nor minimise it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace lansun::platform::desktop {

// Asks the window manager through the Motif functions hint, which managers
// re-read while a window is mapped, and puts back exactly the hint the
// window had. Does nothing where the window has no X window yet.
class FrameLock {
public:
    void lock(QWidget* window);
    void unlock(QWidget* window);

private:
    struct Hint {
        std::uint32_t type = 0;
        std::vector<std::uint32_t> values;
    };
    bool locked_ = false;
    std::optional<Hint> saved_; // none: the window had no such hint
};

} // namespace lansun::platform::desktop
