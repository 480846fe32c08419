/*
 * Narrows a window's _MOTIF_WM_HINTS property to the close function and later restores it. lock()
 * saves the property's type and values before overwriting them; unlock() writes them back, or
 * deletes the property if there was none. locked_ changes only once the requests are sent, so a
 * call that finds no X window leaves the state alone and can be repeated.
 */
#include "platform/desktop/frame_lock.h"

#include "platform/desktop/xcb.h"

#include <QWidget>

#include <utility>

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

// Uses internalWinId() because winId() would create a native window; a Target with a null
// connection tells the callers to do nothing.
Target targetOf(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!c || !id)
        return {};
    static const xcb_atom_t hints = internAtom(c, "_MOTIF_WM_HINTS");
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
    // A second lock would save the narrowed hint as the original.
    if (locked_)
        return;
    const Target t = targetOf(window);
    if (!t.connection)
        return;
    Property32 hint = readProperty32(
        t.connection, askProperty(t.connection, t.window, t.hints, XCB_GET_PROPERTY_TYPE_ANY, kHintLength));
    saved_.reset();
    if (hint.type != XCB_ATOM_NONE)
        saved_ = Hint{hint.type, std::move(hint.values)};
    // Only the close box keeps working (the platform refuses the close
    // itself); the decorations stay as they were.
    std::vector<std::uint32_t> locked = saved_ ? saved_->values : std::vector<std::uint32_t>();
    // Pads a short or absent hint with zeros: {2, 0, 1} ends up as {3, 32, 1, 0, 0}, keeping its
    // other flags and decorations.
    locked.resize(kHintLength, 0);
    locked[0] |= kHasFunctions;
    locked[1] = kFunctionClose;
    write(t, saved_ ? saved_->type : t.hints, locked);
    xcb_flush(t.connection);
    locked_ = true;
}

void FrameLock::unlock(QWidget* window)
{
    if (!locked_)
        return;
    const Target t = targetOf(window);
    if (!t.connection)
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
