#include "platform/desktop/outside_destruction.h"

#include "platform/desktop/xcb.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lansun::platform::desktop {

namespace {

class DestructionFilter : public XEventFilter {
public:
    using XEventFilter::XEventFilter;

    void watch(QWidget* window, std::function<void()> destroyed)
    {
        watched_.push_back({window, std::move(destroyed)});
    }

protected:
    bool filter(const xcb_generic_event_t& event) override
    {
        const std::uint8_t kind = eventKind(event);
        if (kind == 0)
            return isDeadWindowError(reinterpret_cast<const xcb_generic_error_t&>(event));
        if (kind == XCB_DESTROY_NOTIFY) {
            const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(&event);
            // Qt selects StructureNotify on its top-levels: event == window
            // is the window's own report, not a parent's.
            if (d->event == d->window)
                destroyedWindow(d->window);
        }
        return false;
    }

private:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> destroyed;
    };

    void destroyedWindow(xcb_window_t id)
    {
        // A window the toolkit destroyed itself no longer carries that id
        // (its widget is gone or has a new native window), so it matches nothing.
        std::erase_if(watched_, [](const Watched& w) { return !w.window; });
        const auto it = std::find_if(watched_.begin(), watched_.end(), [id](const Watched& w) {
            return static_cast<xcb_window_t>(w.window->internalWinId()) == id;
        });
        if (it == watched_.end())
            return;
        dead_.insert(id);
        const std::function<void()> destroyed = std::move(it->destroyed);
        watched_.erase(it);
        if (destroyed)
            destroyed();
    }

    bool isDeadWindowError(const xcb_generic_error_t& e) const
    {
        const bool aboutWindow = e.error_code == XCB_WINDOW || e.error_code == XCB_DRAWABLE;
        return aboutWindow && dead_.count(e.resource_id) > 0;
    }

    std::vector<Watched> watched_;
    std::unordered_set<std::uint32_t> dead_; // ids destroyed by another client
};

QPointer<DestructionFilter> g_filter;

} // namespace

void watchOutsideDestruction(QWidget* window, std::function<void()> destroyed)
{
    if (!window || !x11Connection())
        return;
    if (!g_filter)
        g_filter = new DestructionFilter(QCoreApplication::instance());
    g_filter->watch(window, std::move(destroyed));
}

} // namespace lansun::platform::desktop
