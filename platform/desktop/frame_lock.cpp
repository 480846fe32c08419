#include "platform/desktop/frame_lock.h"

#include "platform/desktop/xcb.h"

#include <QWidget>

#include <cstdlib>

namespace lansun::platform::desktop {

namespace {

// The hint's layout: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHasFunctions = 1;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kHintLength = 5;

struct Target {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t hints = XCB_ATOM_NONE;
};

Target targetOf(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t hints = c && id ? internAtom(c, "_MOTIF_WM_HINTS") : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    if (hints == XCB_ATOM_NONE)
        return {};
    return {c, id, hints};
}

void write(const Target& t, std::uint32_t type, const std::vector<std::uint32_t>& values)
{
    xcb_change_property(t.connection, XCB_PROP_MODE_REPLACE, t.window, t.hints, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

} // namespace

void FrameLock::lock(QWidget* window)
{
    const Target t = targetOf(window);
    if (locked_ || !t.connection)
        return;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        t.connection, xcb_get_property(t.connection, 0, t.window, t.hints, XCB_GET_PROPERTY_TYPE_ANY, 0, kHintLength),
        nullptr);
    saved_.reset();
    if (r && r->type != XCB_ATOM_NONE && r->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        saved_ = Hint{r->type, std::vector<std::uint32_t>(v, v + xcb_get_property_value_length(r) / 4)};
    }
    std::free(r);
    // Only the close box keeps working (the platform refuses the close
    // itself); the decorations stay as they were.
    std::vector<std::uint32_t> locked = saved_ ? saved_->values : std::vector<std::uint32_t>();
    locked.resize(kHintLength, 0);
    locked[0] |= kHasFunctions;
    locked[1] = kFunctionClose;
    write(t, saved_ ? saved_->type : t.hints, locked);
    xcb_flush(t.connection);
    locked_ = true;
}

void FrameLock::unlock(QWidget* window)
{
    const Target t = targetOf(window);
    if (!locked_ || !t.connection)
        return;
    if (saved_)
        write(t, saved_->type, saved_->values);
    else
        xcb_delete_property(t.connection, t.window, t.hints);
    xcb_flush(t.connection);
    locked_ = false;
    saved_.reset();
}

} // namespace lansun::platform::desktop
